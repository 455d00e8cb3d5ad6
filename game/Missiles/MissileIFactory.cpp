/*
 * Builds a missile from its template and returns it while its growth tween is still running. A
 * null result means that the template could not be instantiated or has no Missile on its root.
 */
#include "game/Missiles/MissileIFactory.h"

#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TransformTweens.h"
#include "engine/scene/World.h"
#include "game/Missiles/Missile.h"

#include <limits>

namespace game::Missiles {

using namespace engine;

Missile* MissileIFactory::Create(const MissileSpawnContext& param) {
    scene::GameObject* root =
        _scope.Instantiate(param.MissilePrefab, param.Pos, math::Identity(), param.Parent);
    if (!root)
        return nullptr;
    auto* missile = root->GetComponent<Missile>();
    if (!missile) {
        log::Error("Missile template {0} has no Missile component on its root", param.MissilePrefab);
        // Removes the useless instance, which would otherwise stay under the launch place.
        root->GetWorld().Destroy(*root);
        return nullptr;
    }
    // For floats, min() is the smallest positive normal value, so the scale starts just above
    // zero.
    const float tiny = std::numeric_limits<float>::min();
    root->GetTransform().SetLocalScale({tiny, tiny, tiny});
    scene::Scale(root->GetTransform(), {1, 1, 1}, GrowSeconds);
    return missile;
}

} // namespace game::Missiles

/*
 * Passes a touched floor tile from the physics callback to the Triggered stream, which the
 * composer listens to once Init has run.
 */
#include "game/Core/GridTrigger.h"

#include "engine/di/Scope.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/Core/GridTriggerComposer.h"
#include "game/Grid/GridPart.h"

namespace game::Core {

void GridTrigger::Init(GridTriggerComposer& gridTriggerComposer) {
    _registration = gridTriggerComposer.Add(*this);
}

void GridTrigger::Inject(engine::di::Resolver& resolver) {
    Init(resolver.Resolve<GridTriggerComposer>());
}

void GridTrigger::OnTriggerEnter(engine::physics::Collider& other) {
    engine::scene::GameObject& go = other.GetGameObject();
    if (!go.CompareTag(game::Grid::GridPart::Tag))
        return;
    // A tagged object without the component is skipped, so subscribers never receive null.
    if (auto* part = go.GetComponent<game::Grid::GridPart>())
        _triggered.OnNext(part);
}

} // namespace game::Core

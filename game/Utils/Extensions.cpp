/*
 * Picks random numbers around exclusions, tests points against the screen, and spins objects from
 * the frame stream. The first two finish within the call; the spin lives on in a subscription that
 * the caller holds.
 */
#include "game/Utils/Extensions.h"

#include "engine/rx/FrameScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace game::Utils {

using namespace engine;

int Extensions::GetRandom(Random& random, int minNum, int maxNum, const std::vector<int>& excludedNums) {
    // Listing the candidates first keeps the draw uniform without retries: 1..4 without {2, 3}
    // leaves {1, 4}, and one draw picks the index. A minNum above maxNum leaves the list empty
    // too.
    std::vector<int> candidates;
    for (long long n = minNum; n <= maxNum; ++n) // long long: maxNum may be INT_MAX
        if (std::find(excludedNums.begin(), excludedNums.end(), int(n)) == excludedNums.end())
            candidates.push_back(int(n));
    if (candidates.empty()) {
        log::Error("Wrong initial values was set");
        return -1;
    }
    return candidates[size_t(random.Range(0, int(candidates.size())))];
}

bool Extensions::IsInScreenBounds(const scene::IScreenCamera& camera, const Vec3& pos) {
    Vec3 screen = camera.WorldToScreenPoint(pos);
    return screen.x >= 0 && screen.x <= float(camera.PixelWidth()) && screen.y >= 0 &&
           screen.y <= float(camera.PixelHeight());
}

rx::Disposable Extensions::DoRotation(scene::Transform& transform, float rotationSpeed, float lerpSpeed) {
    scene::World& world = transform.GetGameObject().GetWorld();
    auto* scheduler = world.Systems().Get<rx::FrameScheduler>();
    if (!scheduler) {
        log::Error("DoRotation on {0}: no FrameScheduler in the world's systems",
                   transform.GetGameObject().Name());
        return {};
    }
    // The callback can outlive the object, so it holds a handle and looks the object up again each
    // frame.
    scene::Handle<scene::GameObject> handle(transform.GetGameObject());
    Time* time = &world.GetTime();
    return scheduler->EveryUpdate([handle, time, rotationSpeed, lerpSpeed] {
        scene::GameObject* go = handle.Get();
        if (!go)
            return;
        scene::Transform& t = go->GetTransform();
        Quat current = t.Rotation();
        Vec3 e = math::EulerAngles(current);
        // The target is recomputed from the current yaw, so it stays ahead and is never reached
        // while the fraction is below 1. With rotationSpeed 90, lerpSpeed 5 and a 0.02 s frame the
        // fraction is 0.1, about 9 degrees.
        Quat target = math::Euler(e.x, e.y + rotationSpeed, e.z);
        t.SetRotation(math::Lerp(current, target, math::Clamp01(lerpSpeed * time->DeltaTime())));
    });
}

} // namespace game::Utils

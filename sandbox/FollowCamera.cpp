/*
 * Eases the camera toward the target plus offset after each frame's updates, aiming a little past
 * it. SnapToTarget goes there in one step; without a target both leave the camera alone.
 */
#include "sandbox/FollowCamera.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <cmath>

namespace sandbox {

using namespace engine;

Vec3 FollowCamera::Ahead() const {
    return math::Normalize(Vec3(-offset.x, 0, -offset.z)) * lookAhead;
}

void FollowCamera::SnapToTarget() {
    scene::GameObject* t = _target.Get();
    if (!t)
        return;
    Vec3 focus = t->GetTransform().Position();
    focus.y = 0;
    GetTransform().SetPosition(focus + offset);
    GetTransform().SetRotation(math::LookRotation(focus + Ahead() - (focus + offset)));
}

void FollowCamera::LateUpdate() {
    scene::GameObject* t = _target.Get();
    if (!t)
        return;
    Vec3 focus = t->GetTransform().Position();
    focus.y = std::max(focus.y, -1.0f) * 0.3f; // bounce less than the ball
    float dt = GetWorld().GetTime().DeltaTime();
    // Exponential easing depends on elapsed time, not frame count: at sharpness 4 and 1/60 s, k is
    // about 0.064.
    float k = 1.0f - std::exp(-sharpness * dt);
    Vec3 pos = math::Lerp(GetTransform().Position(), focus + offset, k);
    GetTransform().SetPosition(pos);
    GetTransform().SetRotation(math::LookRotation(focus + Ahead() - pos));
}

} // namespace sandbox

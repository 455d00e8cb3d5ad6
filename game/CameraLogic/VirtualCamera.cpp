/*
 * Keeps two optional targets as handles and works out its object's pose from them. Aim looks both
 * up afresh on each call, then sets the position before the rotation.
 */
#include "game/CameraLogic/VirtualCamera.h"

namespace game::CameraLogic {

namespace math = engine::math;

void VirtualCamera::SetFollow(engine::scene::Transform* target) {
    _follow = target ? &target->GetGameObject() : nullptr;
}

void VirtualCamera::SetLookAt(engine::scene::Transform* target) {
    _lookAt = target ? &target->GetGameObject() : nullptr;
}

engine::scene::Transform* VirtualCamera::Follow() const {
    auto* go = _follow.Get();
    return go ? &go->GetTransform() : nullptr;
}

engine::scene::Transform* VirtualCamera::LookAt() const {
    auto* go = _lookAt.Get();
    return go ? &go->GetTransform() : nullptr;
}

void VirtualCamera::Aim() {
    engine::scene::Transform& self = GetTransform();
    if (FollowEnabled)
        if (engine::scene::Transform* follow = Follow()) {
            // Flattening the forward vector keeps the car's tilt out of the offset: facing +Z, the
            // default offset lands 2.5 above and 5 behind.
            engine::Quat heading = math::LookRotation(math::ProjectOnPlane(follow->Forward(), math::Up));
            self.SetPosition(follow->Position() + heading * FollowOffset);
        }
    if (engine::scene::Transform* lookAt = LookAt()) {
        // Measured after the follow step, from the new position. At almost zero distance there is
        // no direction, so the old rotation stays.
        engine::Vec3 direction = lookAt->Position() - self.Position();
        if (math::SqrMagnitude(direction) > math::Epsilon)
            self.SetRotation(math::LookRotation(direction));
    }
}

} // namespace game::CameraLogic

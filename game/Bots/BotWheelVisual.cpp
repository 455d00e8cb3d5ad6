/*
 * Copies a wheel collider's world pose onto its visible wheel each LateUpdate, shifted by an
 * optional offset.
 */
#include "game/Bots/BotWheelVisual.h"

#include "engine/physics/WheelCollider.h"
#include "engine/scene/Transform.h"

namespace game::Bots {

void BotWheelVisual::LateUpdate() {
    if (!_wheel)
        return;
    engine::Vec3 position;
    engine::Quat rotation;
    _wheel->GetWorldPose(position, rotation);
    if (_offset != engine::Vec3(0)) {
        const engine::scene::Transform& frame = _wheel->GetTransform();
        // Subtracting the frame's position leaves the offset as a world-space direction, without
        // the frame's translation.
        position += frame.TransformPoint(_offset) - frame.Position();
    }
    GetTransform().SetPositionAndRotation(position, rotation);
}

} // namespace game::Bots

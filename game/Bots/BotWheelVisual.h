#pragma once
// Puts a visible wheel where its wheel collider says the wheel is (suspension travel, steering, spin).
// An offset (in the collider's object, which does not spin) moves the visible wheel from the collider's
// wheel: a body's wheel model stands in its arch, and a model of another size than the collider's wheel
// is lifted by the difference of the radii so that it still stands on the ground.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine::physics {
class WheelCollider;
}

namespace game::Bots {

class BotWheelVisual : public engine::scene::Component {
public:
    explicit BotWheelVisual(engine::physics::WheelCollider* wheel = nullptr,
                            const engine::Vec3& offset = engine::Vec3(0))
        : _wheel(wheel), _offset(offset) {}
    engine::physics::WheelCollider* Wheel() const { return _wheel; }
    void LateUpdate() override;

private:
    engine::physics::WheelCollider* _wheel; // a part of the same bot
    engine::Vec3 _offset;
};

} // namespace game::Bots

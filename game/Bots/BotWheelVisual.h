#pragma once
// Puts a visible wheel where its wheel collider says the wheel is (suspension travel, steering, spin).
#include "engine/scene/Component.h"

namespace engine::physics {
class WheelCollider;
}

namespace game::Bots {

class BotWheelVisual : public engine::scene::Component {
public:
    explicit BotWheelVisual(engine::physics::WheelCollider* wheel = nullptr) : _wheel(wheel) {}
    void LateUpdate() override;

private:
    engine::physics::WheelCollider* _wheel; // a sibling part of the same bot
};

} // namespace game::Bots

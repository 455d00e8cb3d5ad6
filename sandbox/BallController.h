#pragma once
// Rolls the sandbox's ball: keys and gamepad through the "Horizontal"/"Vertical" axes, a mouse or
// finger drag pushes it the way it is dragged, Space (or the pad's south button) jumps. Directions are
// relative to the camera's heading. Tiles it touches light up; below the water it starts over.
#include "engine/physics/ICollisionListener.h"
#include "engine/scene/Component.h"

namespace engine::input {
class Input;
}
namespace engine::physics {
class Rigidbody;
}

namespace sandbox {

class BallController : public engine::scene::Component, public engine::physics::ICollisionListener {
public:
    float pushForce = 14.0f; // units/s^2 at full stick
    float jumpSpeed = 6.5f;
    int TilesTouched() const { return _touched; }
    void ResetCount() { _touched = 0; }

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const engine::physics::Collision& collision) override;
    void OnCollisionStay(const engine::physics::Collision& collision) override;

private:
    void Respawn();
    engine::physics::Rigidbody* _body = nullptr;
    engine::input::Input* _input = nullptr;
    engine::Vec3 _push{0.0f};
    bool _jump = false;
    bool _grounded = false;
    int _touched = 0;
};

} // namespace sandbox

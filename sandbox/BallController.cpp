/*
 * Turns player input into motion of a physics ball. Update gathers a camera-relative push and a
 * jump request each frame, and FixedUpdate spends them on the Rigidbody, so input and physics meet
 * only in the _push, _jump and _grounded fields. The collision callbacks report ground contact and
 * count newly touched tiles.
 */
#include "sandbox/BallController.h"

#include "engine/input/Input.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "sandbox/TileLook.h"

namespace sandbox {

using namespace engine;

void BallController::Awake() {
    _body = GetGameObject().GetComponent<physics::Rigidbody>();
    _input = GetWorld().Systems().Get<input::Input>();
}

void BallController::Update() {
    if (!_input)
        return;
    // heading of the camera, flattened onto the ground
    Vec3 forward = math::Forward, right = math::Right;
    if (auto* r = GetWorld().Systems().Get<render::Renderer>())
        if (render::Camera* cam = r->MainCamera()) {
            forward = math::Normalize(math::ProjectOnPlane(cam->GetTransform().Forward(), math::Up));
            right = math::Normalize(math::Cross(math::Up, forward));
        }
    Vec2 stick{_input->GetAxis("Horizontal"), _input->GetAxis("Vertical")};
    for (int i = 0; i < _input->TouchCount(); ++i) {
        input::Touch t = _input->GetTouch(i);
        if (t.phase == input::TouchPhase::Moved)
            stick += t.deltaPosition * 0.05f; // a 20-pixel drag in a frame is a full push
    }
    // Caps diagonals and added-up drags at full push: (1, 1) becomes about (0.71, 0.71), while
    // shorter input keeps its strength.
    if (glm::length(stick) > 1.0f)
        stick = glm::normalize(stick);
    _push = right * stick.x + forward * stick.y;
    // Held in a flag because GetKeyDown is true for one frame, which may pass without a physics
    // step.
    if (_input->GetKeyDown(input::Key::Space))
        _jump = true;
}

void BallController::FixedUpdate() {
    if (!_body)
        return;
    if (GetTransform().Position().y < -6.0f)
        Respawn();
    _body->AddForce(_push * pushForce, physics::ForceMode::Acceleration);
    if (_jump && _grounded) {
        Vec3 v = _body->Velocity();
        v.y = jumpSpeed;
        _body->SetVelocity(v);
    }
    // Both flags last one step: a jump pressed in mid-air is dropped, and contact must be reported
    // again by the collision callbacks before the next jump.
    _jump = false;
    _grounded = false;
}

void BallController::Respawn() {
    _body->SetPosition({0, 2, 0});
    _body->SetVelocity(Vec3(0.0f));
    _body->SetAngularVelocity(Vec3(0.0f));
}

void BallController::OnCollisionEnter(const physics::Collision& collision) {
    _grounded = true;
    if (!collision.gameObject)
        return;
    if (auto* tile = collision.gameObject->GetComponent<TileLook>()) {
        if (!tile->IsTouched())
            ++_touched;
        tile->Touch();
    }
}

void BallController::OnCollisionStay(const physics::Collision& collision) {
    _grounded = true;
}

} // namespace sandbox

/*
 * Models a wheel with one ray per fixed step. The hit distance gives the spring compression, that
 * gives the load, and the load caps the tyre forces put on the body. FixedStep leaves its results
 * in members, which GetGroundHit and GetWorldPose read between steps. OnEnable has to find a
 * physics world first, since without one the step only lets the wheel hang at full travel.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine::physics {

// The floors on mass and radius keep the wheel's inertia above zero, and FixedStep divides by it.
void WheelCollider::SetMass(float mass) {
    _mass = std::max(mass, 1e-4f);
}
void WheelCollider::SetRadius(float radius) {
    _radius = std::max(radius, 1e-3f);
}
void WheelCollider::SetWheelDampingRate(float rate) {
    _wheelDampingRate = std::max(rate, 0.0f);
}
void WheelCollider::SetSuspensionDistance(float distance) {
    _suspensionDistance = std::max(distance, 0.0f);
}
void WheelCollider::SetSuspensionSpring(const JointSpring& spring) {
    _suspensionSpring = spring;
    _suspensionSpring.spring = std::max(spring.spring, 0.0f);
    _suspensionSpring.damper = std::max(spring.damper, 0.0f);
    _suspensionSpring.targetPosition = std::clamp(spring.targetPosition, 0.0f, 1.0f);
}

// FixedStep does nothing for a sleeping body, so new torque would have no effect without the wake.
void WheelCollider::SetMotorTorque(float torque) {
    _motorTorque = torque;
    WakeBody();
}
void WheelCollider::SetBrakeTorque(float torque) {
    _brakeTorque = std::max(torque, 0.0f);
}
void WheelCollider::SetSteerAngle(float degrees) {
    _steerAngle = degrees;
    WakeBody();
}

void WheelCollider::WakeBody() {
    if (Rigidbody* body = AttachedRigidbody())
        body->WakeUp();
}

// A body that is not in the world is passed over and the search goes on upward.
Rigidbody* WheelCollider::AttachedRigidbody() const {
    for (const scene::Transform* t = &GetTransform(); t; t = t->Parent())
        if (Rigidbody* b = t->GetGameObject().GetComponent<Rigidbody>(); b && b->InWorld())
            return b;
    return nullptr;
}

void WheelCollider::OnEnable() {
    _world = GetWorld().Systems().Get<PhysicsWorld>();
    if (!_world) {
        log::Warning("WheelCollider on {0}: this scene has no physics world", GetGameObject().Name());
        return;
    }
    _world->AddWheel(*this);
}

void WheelCollider::OnDisable() {
    if (_world)
        _world->RemoveWheel(*this);
    _world = nullptr;
    _grounded = false;
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!_grounded)
        return false;
    hit = _hit;
    return true;
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
    const scene::Transform& t = GetTransform();
    Quat q = t.Rotation();
    position = t.TransformPoint(_center) - math::UpOf(q) * _travel;
    // The rightmost turn acts first: spin about the axle, then steering about up, then the
    // object's rotation. In another order the axle would not turn with the steering.
    rotation = q * math::AngleAxis(_steerAngle, math::Up) * math::AngleAxis(_spinAngle, math::Right);
}

void WheelCollider::FixedStep(float dt, Rigidbody* body, int wheelsOnBody) {
    btRigidBody* bt = body ? body->Body() : nullptr;
    // Inertia of a solid disc: 20 kg and 0.5 m give 2.5 kg m².
    float inertia = 0.5f * _mass * _radius * _radius;
    auto spinFree = [&] {
        // no ground: motor, damping and brake act on the wheel alone
        _angularVelocity += _motorTorque / inertia * dt;
        // Capped at 1, so strong damping can stop the wheel but not reverse it.
        _angularVelocity -= _angularVelocity * std::min(1.0f, _wheelDampingRate * dt / inertia);
        // With inertia 2.5, a brake torque of 500 over 0.02 s takes off 4 rad/s: a wheel at 10
        // drops to 6, one at 3 stops at 0.
        float brake = _brakeTorque / inertia * dt;
        _angularVelocity = std::fabs(_angularVelocity) <= brake
                               ? 0
                               : _angularVelocity - std::copysign(brake, _angularVelocity);
    };
    if (!bt || body->IsKinematic() || !_world) {
        _grounded = false;
        _travel = _suspensionDistance;
        return;
    }
    if (!bt->isActive()) {
        return; // a sleeping car keeps its wheels as they were
    }
    const scene::Transform& t = GetTransform();
    Quat q = t.Rotation();
    Vec3 up = math::UpOf(q);
    Vec3 top = t.TransformPoint(_center);
    uint32_t mask = _world->Layers().Row(GetGameObject().Layer());
    auto hit = _world->WheelRay(top, -up, _suspensionDistance + _radius, mask, body, this);
    if (!hit) {
        _grounded = false;
        _travel = _suspensionDistance;
        spinFree();
        _spinAngle = math::WrapAngle360(_spinAngle + _angularVelocity * dt * math::Rad2Deg);
        return;
    }
    _grounded = true;
    // With radius 0.5 and suspension distance 0.3, a hit at 0.6 leaves travel 0.1 and compression
    // 0.2; a target position of 0.5 puts rest at 0.15.
    _travel = std::clamp(hit->distance - _radius, 0.0f, _suspensionDistance);
    float compression = _suspensionDistance - _travel;
    float rest = (1 - _suspensionSpring.targetPosition) * _suspensionDistance;

    Vec3 groundVelocity(0);
    if (Rigidbody* other = hit->collider ? hit->collider->AttachedRigidbody() : nullptr)
        groundVelocity = other->GetPointVelocity(hit->point);
    // Taken relative to the ground, so a car standing still on a moving platform has no slip.
    Vec3 v = body->GetPointVelocity(hit->point) - groundVelocity;
    float compressionSpeed = -glm::dot(v, up);

    // Spring and damper solved implicitly over the step with the wheel's share of the body's mass, so
    // stiff springs stay stable on light bodies; for heavy bodies this is the plain spring law.
    float share = body->Mass() / float(std::max(wheelsOnBody, 1));
    float k = _suspensionSpring.spring, c = _suspensionSpring.damper;
    float soft = (k * dt + c) * dt / share;
    // Example: spring 35000, damper 4500, share 300 kg, dt 0.02, 0.05 m past rest and no speed
    // give 1750 / 1.347, about 1300 N. The floor at 0 keeps the ground from pulling the car down.
    float load = std::max(0.0f, (k * (compression - rest) + (k * dt + c) * compressionSpeed) / (1 + soft));

    // Tyre directions on the ground plane
    Quat steer = q * math::AngleAxis(_steerAngle, math::Up);
    Vec3 fw = math::Normalize(math::ProjectOnPlane(math::ForwardOf(steer), hit->normal));
    Vec3 sw = math::Normalize(math::ProjectOnPlane(math::RightOf(steer), hit->normal));
    float vLong = glm::dot(v, fw);
    float vLat = glm::dot(v, sw);

    // Runs before the slip is taken, so this step's motor and brake torque already show in it.
    spinFree();
    float slip = _angularVelocity * _radius - vLong;
    // never more force than cancels the slip within this step (keeps light wheels from oscillating)
    float need = slip / (dt * (1 / share + _radius * _radius / inertia));
    float fx = std::copysign(
        std::min(std::fabs(need), _forwardFriction.Evaluate(slip) * _forwardFriction.stiffness * load), slip);
    _angularVelocity -= fx * _radius * dt / inertia;
    float needLat = vLat * share / dt;
    float fy = -std::copysign(
        std::min(std::fabs(needLat), _sidewaysFriction.Evaluate(vLat) * _sidewaysFriction.stiffness * load),
        vLat);
    _spinAngle = math::WrapAngle360(_spinAngle + _angularVelocity * dt * math::Rad2Deg);

    btVector3 com = bt->getCenterOfMassPosition();
    Vec3 wheelCenter = top - up * _travel;
    // Bullet takes the offset from the centre of mass, not a world point.
    bt->applyForce(ToBt(up * load), ToBt(hit->point) - com);
    bt->applyForce(ToBt(fw * fx + sw * fy), ToBt(wheelCenter) - com);

    // Written only on grounded steps, so in the air it still holds the last contact; _grounded
    // tells whether it counts.
    _hit.point = hit->point;
    _hit.normal = hit->normal;
    _hit.forwardDir = fw;
    _hit.sidewaysDir = sw;
    _hit.force = load;
    _hit.forwardSlip = slip;
    _hit.sidewaysSlip = vLat;
    _hit.collider = hit->collider;
}

} // namespace engine::physics

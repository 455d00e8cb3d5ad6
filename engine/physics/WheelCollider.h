#pragma once
// A ray-cast wheel on a dynamic body (the nearest enabled Rigidbody on its object or above). Each fixed
// step it casts along its object's down axis over suspensionDistance + radius, pushes the body up with
// the suspension spring and applies the tyre forces of its friction curves at the wheel. It is not a
// Bullet shape: only its ray touches the world. The wheel's frame is its object's world rotation;
// steerAngle turns about the object's up axis (positive toward +X); positive motorTorque drives forward.
#include "engine/core/Math.h"
#include "engine/physics/WheelFrictionCurve.h"
#include "engine/scene/Component.h"

namespace engine::physics {

class Collider;
class PhysicsWorld;
class Rigidbody;

struct WheelHit {
    Vec3 point{0};
    Vec3 normal{0, 1, 0};
    Vec3 forwardDir{0, 0, 1};
    Vec3 sidewaysDir{1, 0, 0};
    float force = 0;        // suspension force (the tyre's load), newtons
    float forwardSlip = 0;  // m/s, wheel surface speed minus ground speed along forwardDir
    float sidewaysSlip = 0; // m/s, sideways ground speed
    Collider* collider = nullptr;
};

class WheelCollider : public scene::Component {
public:
    float Mass() const { return _mass; }
    void SetMass(float mass);
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float WheelDampingRate() const { return _wheelDampingRate; }
    void SetWheelDampingRate(float rate);
    float SuspensionDistance() const { return _suspensionDistance; }
    void SetSuspensionDistance(float distance);
    const JointSpring& SuspensionSpring() const { return _suspensionSpring; }
    void SetSuspensionSpring(const JointSpring& spring);
    const WheelFrictionCurve& ForwardFriction() const { return _forwardFriction; }
    void SetForwardFriction(const WheelFrictionCurve& curve) { _forwardFriction = curve; }
    const WheelFrictionCurve& SidewaysFriction() const { return _sidewaysFriction; }
    void SetSidewaysFriction(const WheelFrictionCurve& curve) { _sidewaysFriction = curve; }
    Vec3 Center() const { return _center; } // suspension top, in the object's local frame
    void SetCenter(const Vec3& center) { _center = center; }

    float MotorTorque() const { return _motorTorque; }
    void SetMotorTorque(float torque); // wakes the body
    float BrakeTorque() const { return _brakeTorque; }
    void SetBrakeTorque(float torque);
    float SteerAngle() const { return _steerAngle; }
    void SetSteerAngle(float degrees); // wakes the body

    bool IsGrounded() const { return _grounded; }
    bool GetGroundHit(WheelHit& hit) const; // false (hit untouched) while in the air
    // Where the visual wheel goes: suspension travel, steering and spin applied.
    void GetWorldPose(Vec3& position, Quat& rotation) const;
    float Rpm() const { return _angularVelocity * 60.0f / (2 * math::Pi); }
    Rigidbody* AttachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

    // One fixed step of the wheel model (the physics world calls it before Bullet's step).
    void FixedStep(float dt, Rigidbody* body, int wheelsOnBody);

private:
    void WakeBody();

    float _mass = 20.0f;
    float _radius = 0.5f;
    float _wheelDampingRate = 0.25f;
    float _suspensionDistance = 0.3f;
    JointSpring _suspensionSpring{};
    WheelFrictionCurve _forwardFriction = WheelFrictionCurve::Forward();
    WheelFrictionCurve _sidewaysFriction = WheelFrictionCurve::Sideways();
    Vec3 _center{0};
    float _motorTorque = 0;
    float _brakeTorque = 0;
    float _steerAngle = 0;

    PhysicsWorld* _world = nullptr; // set while registered; the physics world outlives every scene
    bool _grounded = false;
    WheelHit _hit{};
    float _travel = 0.3f;       // how far the wheel hangs below its suspension top
    float _angularVelocity = 0; // rad/s, positive rolling forward
    float _spinAngle = 0;       // degrees, for the visual wheel
};

} // namespace engine::physics

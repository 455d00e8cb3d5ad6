#pragma once
// A body simulated by the physics world: dynamic (moved by forces and contacts) or kinematic (moved only
// by MovePosition/MoveRotation, pushing and carrying dynamic bodies). Settings may be written at any
// time; while the body is not in the world they are kept and applied when it enters.
#include "engine/core/Math.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"

#include <memory>
#include <optional>
#include <vector>

class btRigidBody;
class btCollisionShape;
class btCompoundShape;

namespace engine::physics {

class Collider;
class PhysicsWorld;
struct ProxyInfo;

// Bit flags that keep a body from moving or turning along world axes.
namespace RigidbodyConstraints {
inline constexpr unsigned None = 0;
inline constexpr unsigned FreezePositionX = 1u << 1;
inline constexpr unsigned FreezePositionY = 1u << 2;
inline constexpr unsigned FreezePositionZ = 1u << 3;
inline constexpr unsigned FreezeRotationX = 1u << 4;
inline constexpr unsigned FreezeRotationY = 1u << 5;
inline constexpr unsigned FreezeRotationZ = 1u << 6;
inline constexpr unsigned FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
inline constexpr unsigned FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
inline constexpr unsigned FreezeAll = FreezePosition | FreezeRotation;
} // namespace RigidbodyConstraints

class Rigidbody : public scene::Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return _mass; }
    void SetMass(float mass);
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float angularDrag);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool isKinematic);
    unsigned Constraints() const { return _constraints; }
    void SetConstraints(unsigned constraints);
    bool FreezeRotation() const {
        return (_constraints & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
    }
    void SetFreezeRotation(bool freeze);
    // Local offset of the centre of mass from the object's origin (default: the origin).
    Vec3 CenterOfMass() const { return _centerOfMass; }
    void SetCenterOfMass(const Vec3& localCenter);

    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    Vec3 AngularVelocity() const; // radians per second, world axes
    void SetAngularVelocity(const Vec3& angularVelocity);
    Vec3 GetPointVelocity(const Vec3& worldPoint) const;

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);

    // Kinematic bodies reach the target at the next step, pushing and carrying what touches them;
    // dynamic bodies are placed there (a teleport that keeps the velocity).
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // Stored per body; the world solves with the largest sum over its dynamic bodies (docs/physics.md).
    int SolverIterations() const { return _solverIterations; }
    void SetSolverIterations(int iterations);
    int SolverVelocityIterations() const { return _solverVelocityIterations; }
    void SetSolverVelocityIterations(int iterations);

    // The body's simulated pose (a write teleports, velocity kept). Reads include a pending MovePosition.
    Vec3 Position() const;
    void SetPosition(const Vec3& position);
    Quat Rotation() const;
    void SetRotation(const Quat& rotation);

    void OnEnable() override;
    void OnDisable() override;

    // --- used by the physics world ---
    btRigidBody* Body() const { return _body.get(); }
    bool InWorld() const { return _world != nullptr; }
    bool IsDynamic() const { return !_isKinematic; }
    const std::vector<Collider*>& SolidColliders() const { return _solids; }

private:
    friend class PhysicsWorld;
    friend class WheelCollider;
    friend class Collider;

    void ApplySettings();
    void ApplyDamping();
    void ApplyMassAndInertia();
    void Wake();
    Vec3 ComWorldOffset(const Quat& rotation) const;

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    unsigned _constraints = RigidbodyConstraints::None;
    Vec3 _centerOfMass{0};
    int _solverIterations = 6;
    int _solverVelocityIterations = 1;
    Vec3 _velocity{0}; // kept while not in the world
    Vec3 _angularVelocity{0};

    PhysicsWorld* _world = nullptr; // set while registered; the physics world outlives every scene
    std::unique_ptr<btRigidBody> _body;
    std::unique_ptr<btCompoundShape> _compound;
    std::unique_ptr<btCollisionShape> _emptyShape;
    std::unique_ptr<ProxyInfo> _proxy;
    // the colliders attached to this body: the physics world takes each off when either side leaves
    std::vector<Collider*> _solids;
    std::vector<Collider*> _triggers;
    bool _needsBuild = true;
    std::optional<Vec3> _movePosition;
    std::optional<Quat> _moveRotation;
    int _stepsSinceMove = 0;
    bool _inMovingList = false;
    bool _parked = false; // a resting kinematic body, its shapes lent to the rest piles of its place
    struct RestLoan {
        PhysicsWorld::RestPile* pile = nullptr; // the physics world's, which unparks the body before it goes
        int index = -1;                         // the child index there
    };
    std::vector<RestLoan> _loans; // each shape lent: its solids, and its triggers (out of Bullet's list)
    Vec3 _velocityBeforeStep{0};
    Vec3 _comScaled{0};
    int _wheelCount = 0;
};

} // namespace engine::physics

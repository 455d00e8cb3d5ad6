/*
 * Keeps a body's settings in plain fields and mirrors them into a Bullet body while one exists.
 * Setters store the value first and then push it through the Apply methods, which do nothing
 * without a body, so writes made outside the world are not lost. Changes that reach beyond the
 * Bullet body itself, such as switching to kinematic, go to the physics world through `_world`.
 * Poses have up to three sources, a pending kinematic target, the Bullet body and the transform,
 * and the getters choose the newest.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ProxyInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine::physics {

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() {
    // The world must let go before the members are destroyed, since this object owns the Bullet
    // body and its shapes. `_world` is null when the body is not registered, and then there is
    // nothing to undo.
    if (_world)
        _world->RemoveBody(*this);
}

// Without a physics world the component stays usable: the settings are kept, and forces are
// ignored for lack of a body.
void Rigidbody::OnEnable() {
    PhysicsWorld* world = GetWorld().Systems().Get<PhysicsWorld>();
    if (!world) {
        log::Warning("Rigidbody on {0}: this scene has no physics world", GetGameObject().Name());
        return;
    }
    world->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (_world)
        _world->RemoveBody(*this);
}

// --- settings ---

void Rigidbody::SetMass(float mass) {
    // Written as a negated test so that NaN is caught along with zero and negative values; each of
    // them becomes 0.001.
    if (!(mass > 0)) {
        log::Warning("Rigidbody on {0}: mass must be positive, got {1}", GetGameObject().Name(), mass);
        mass = 1e-3f;
    }
    _mass = mass;
    ApplyMassAndInertia();
}

void Rigidbody::SetDrag(float drag) {
    _drag = std::max(drag, 0.0f);
    ApplyDamping();
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    _angularDrag = std::max(angularDrag, 0.0f);
    ApplyDamping();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    _useGravity = useGravity;
    // The body is woken after the change, because a sleeping one would not start to fall when
    // gravity is turned on.
    ApplySettings();
    Wake();
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (_isKinematic == isKinematic)
        return;
    if (_body && !isKinematic) {
        // a body turning dynamic starts from rest unless the game gives it a velocity
        _velocity = Vec3(0);
        _angularVelocity = Vec3(0);
    }
    _isKinematic = isKinematic;
    // Targets set under the old mode are dropped; otherwise Position and Rotation would go on
    // returning them.
    _movePosition.reset();
    _moveRotation.reset();
    if (_world)
        _world->BodyChanged(*this);
}

void Rigidbody::SetConstraints(unsigned constraints) {
    _constraints = constraints;
    ApplySettings();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    // Example: with FreezePositionY (4) set, freezing gives 4 | 112 = 116 and unfreezing gives 4
    // again, so position flags survive. Unfreezing clears all three rotation axes, even one that
    // was frozen separately.
    SetConstraints(freeze ? (_constraints | RigidbodyConstraints::FreezeRotation)
                          : (_constraints & ~RigidbodyConstraints::FreezeRotation));
}

void Rigidbody::SetCenterOfMass(const Vec3& localCenter) {
    _centerOfMass = localCenter;
    if (_world)
        _world->BodyChanged(*this);
}

void Rigidbody::SetSolverIterations(int iterations) {
    // At least one iteration is kept, and the world is told because its solver settings depend on
    // the bodies' values.
    _solverIterations = std::clamp(iterations, 1, 255);
    if (_world)
        _world->SolverSettingsChanged();
}

void Rigidbody::SetSolverVelocityIterations(int iterations) {
    _solverVelocityIterations = std::clamp(iterations, 1, 255);
    if (_world)
        _world->SolverSettingsChanged();
}

// Pushes constraints, gravity and damping to the Bullet body. It may be called at any time and
// repeated, since each value is set outright from the fields.
void Rigidbody::ApplySettings() {
    if (!_body)
        return;
    unsigned c = _constraints;
    using namespace RigidbodyConstraints;
    // Bullet multiplies forces and impulses by these factors, so 0 freezes a world axis and 1
    // leaves it free.
    _body->setLinearFactor(btVector3((c & FreezePositionX) ? 0 : 1, (c & FreezePositionY) ? 0 : 1,
                                     (c & FreezePositionZ) ? 0 : 1));
    _body->setAngularFactor(btVector3((c & FreezeRotationX) ? 0 : 1, (c & FreezeRotationY) ? 0 : 1,
                                      (c & FreezeRotationZ) ? 0 : 1));
    int flags = _body->getFlags();
    if (_useGravity) {
        // The flag and the gravity go together: Bullet gives a body the world's gravity when it is
        // added unless the flag is set, which would undo the zero set below. Until the body is
        // registered, -9.81 on Y stands in.
        _body->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
        _body->setGravity(ToBt(_world ? _world->Gravity() : Vec3(0, -9.81f, 0)));
    } else {
        _body->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        _body->setGravity(btVector3(0, 0, 0));
    }
    ApplyDamping();
}

void Rigidbody::ApplyDamping() {
    if (!_body)
        return;
    // Our drag slows a body by v *= 1 / (1 + drag * dt) each step; Bullet damps by v *= (1 - d)^dt.
    float dt = GetWorld().GetTime().FixedDeltaTime();
    // Solving (1 - d)^dt = 1 / (1 + drag * dt) for d gives the formula below. With drag 1 and dt
    // 0.02, d = 1 - 1.02^-50, about 0.63, and one step then scales the velocity by 1 / 1.02, about
    // 0.98. The result holds for this step length alone, so a new one needs the damping applied
    // again.
    auto toBullet = [dt](float drag) {
        if (drag <= 0)
            return 0.0f;
        return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
    };
    _body->setDamping(toBullet(_drag), toBullet(_angularDrag));
}

void Rigidbody::ApplyMassAndInertia() {
    if (!_body)
        return;
    if (_isKinematic) {
        // Bullet takes zero mass as immovable, so forces and contacts cannot push a kinematic
        // body. `_mass` itself is kept for when the body turns dynamic.
        _body->setMassProps(0, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        // The inertia comes from the shape the body has now, so this must run again after the
        // shape changes. The world-space tensor is then rebuilt from it.
        _body->getCollisionShape()->calculateLocalInertia(_mass, inertia);
        _body->setMassProps(_mass, inertia);
        _body->updateInertiaTensor();
    }
}

// --- velocities and forces ---

void Rigidbody::Wake() {
    // A parked body is left alone, because its shapes are lent to rest piles and waking it here
    // would not bring them back.
    if (_body && !_parked)
        _body->activate(true);
}

Vec3 Rigidbody::Velocity() const {
    return _body ? FromBt(_body->getLinearVelocity()) : _velocity;
}

void Rigidbody::SetVelocity(const Vec3& velocity) {
    _velocity = velocity;
    // For a kinematic body the value is just stored, as such a body is moved by its targets and
    // not by a velocity.
    if (_body && !_isKinematic) {
        _body->setLinearVelocity(ToBt(velocity));
        Wake();
    }
}

Vec3 Rigidbody::AngularVelocity() const {
    return _body ? FromBt(_body->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vec3& angularVelocity) {
    _angularVelocity = angularVelocity;
    if (_body && !_isKinematic) {
        _body->setAngularVelocity(ToBt(angularVelocity));
        Wake();
    }
}

Vec3 Rigidbody::GetPointVelocity(const Vec3& worldPoint) const {
    if (!_body)
        return _velocity;
    // Adds the part due to spin, the angular velocity crossed with the offset from the centre of
    // mass. Turning at 2 rad/s about Y, a point 1 m along X gains -2 m/s on Z. Without a body the
    // spin is left out.
    return FromBt(_body->getVelocityInLocalPoint(ToBt(worldPoint) - _body->getCenterOfMassPosition()));
}

// Force and Acceleration add up until the next step and act over it; Impulse and VelocityChange
// alter the velocity at once. The mass-independent modes multiply by the mass that Bullet divides
// by: a change of 3 on a mass of 4 is an impulse of 12, and 12 / 4 = 3.
void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (!_body || _isKinematic)
        return;
    Wake();
    switch (mode) {
    case ForceMode::Force:
        _body->applyCentralForce(ToBt(force));
        break;
    case ForceMode::Acceleration:
        _body->applyCentralForce(ToBt(force * _mass));
        break;
    case ForceMode::Impulse:
        _body->applyCentralImpulse(ToBt(force));
        break;
    case ForceMode::VelocityChange:
        _body->applyCentralImpulse(ToBt(force * _mass));
        break;
    }
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (!_body || _isKinematic)
        return;
    Wake();
    btVector3 t = ToBt(torque);
    switch (mode) {
    case ForceMode::Force:
        _body->applyTorque(t);
        break;
    case ForceMode::Acceleration: // mass-independent: scale by the inertia tensor
        // Bullet multiplies the torque by the inverse inertia when it steps, so multiplying by the
        // inertia first leaves the requested angular acceleration.
        _body->applyTorque(_body->getInvInertiaTensorWorld().inverse() * t);
        break;
    case ForceMode::Impulse:
        _body->applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        // Setting the velocity directly bypasses the angular factor, so it is applied by hand to
        // keep frozen axes still.
        _body->setAngularVelocity(_body->getAngularVelocity() + t * _body->getAngularFactor());
        break;
    }
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    if (!_body || _isKinematic)
        return;
    Wake();
    // Bullet wants the point relative to the centre of mass, in world axes. A force off that
    // centre also turns the body.
    btVector3 rel = ToBt(worldPoint) - _body->getCenterOfMassPosition();
    switch (mode) {
    case ForceMode::Force:
        _body->applyForce(ToBt(force), rel);
        break;
    case ForceMode::Acceleration:
        _body->applyForce(ToBt(force * _mass), rel);
        break;
    case ForceMode::Impulse:
        _body->applyImpulse(ToBt(force), rel);
        break;
    case ForceMode::VelocityChange:
        _body->applyImpulse(ToBt(force * _mass), rel);
        break;
    }
}

// --- pose ---

Vec3 Rigidbody::ComWorldOffset(const Quat& rotation) const {
    // Bullet places a body by its centre of mass and the game by the object's origin; this offset
    // converts between them. With an offset of (0, 0, 1) and a quarter turn about Y it is (1, 0,
    // 0), so a body at (5, 0, 0) has its origin at (4, 0, 0).
    return math::Rotate(rotation, _comScaled);
}

Vec3 Rigidbody::Position() const {
    if (_movePosition)
        return *_movePosition;
    // Once the transform has been written, the Bullet pose is out of date until the world copies
    // the change over, so the transform answers instead.
    if (_body && !GetTransform().HasChanged()) {
        const btTransform& t = _body->getWorldTransform();
        Quat q = FromBt(t.getRotation());
        return FromBt(t.getOrigin()) - ComWorldOffset(q);
    }
    return GetTransform().Position();
}

Quat Rigidbody::Rotation() const {
    if (_moveRotation)
        return *_moveRotation;
    if (_body && !GetTransform().HasChanged())
        return math::Canonical(FromBt(_body->getWorldTransform().getRotation()));
    return GetTransform().Rotation();
}

void Rigidbody::SetPosition(const Vec3& position) {
    // Drops a pending target, which would otherwise hide the position written here.
    _movePosition.reset();
    GetTransform().SetPosition(position); // the world teleports the body before the next step
}

void Rigidbody::SetRotation(const Quat& rotation) {
    _moveRotation.reset();
    GetTransform().SetRotation(rotation);
}

void Rigidbody::MovePosition(const Vec3& position) {
    if (!_isKinematic) {
        SetPosition(position);
        Wake();
        return;
    }
    // The target is stored and not applied, and a second call before the step replaces the first.
    // Position returns it from now on.
    _movePosition = position;
    if (_world)
        _world->KinematicMoved(*this);
}

void Rigidbody::MoveRotation(const Quat& rotation) {
    if (!_isKinematic) {
        SetRotation(rotation);
        Wake();
        return;
    }
    // Normalized here because Rotation returns the stored target as it is.
    _moveRotation = math::NormalizeQ(rotation);
    if (_world)
        _world->KinematicMoved(*this);
}

// --- sleep ---

void Rigidbody::Sleep() {
    if (!_body || _parked)
        return;
    // Leftover velocity is cleared so that a dynamic body does not resume its old motion when it
    // wakes.
    if (!_isKinematic) {
        _body->setLinearVelocity(btVector3(0, 0, 0));
        _body->setAngularVelocity(btVector3(0, 0, 0));
    }
    _body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    Wake();
}

bool Rigidbody::IsSleeping() const {
    // A parked body counts as asleep whatever its Bullet state, in line with Sleep and Wake, which
    // leave it alone.
    return _body && (_parked || _body->getActivationState() == ISLAND_SLEEPING);
}

} // namespace engine::physics

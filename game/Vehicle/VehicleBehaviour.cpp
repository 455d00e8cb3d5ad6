/*
 * Turns control requests into motion of a physics sphere and makes the visible car follow it. The
 * control calls only write raw requests; Update smooths them into targets and turns and moves the
 * root, while FixedUpdate reads those targets to push the sphere and computes the position the
 * root follows next. The ground ray cast in FixedUpdate also decides whether later steering input
 * is accepted. Parts and settings must be assigned before Awake, since wheel size, pivots and ray
 * length are measured there.
 */
#include "game/Vehicle/VehicleBehaviour.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <cmath>

namespace game::Vehicle {

using namespace engine;
using engine::physics::ForceMode;

// A null transform becomes an empty handle, so passing null to a part setter clears that part.
VehicleBehaviour::ObjectRef VehicleBehaviour::Ref(Transform* t) {
    return t ? ObjectRef(t->GetGameObject()) : ObjectRef();
}

scene::Transform* VehicleBehaviour::Get(const ObjectRef& ref) {
    scene::GameObject* go = ref.Get();
    return go ? &go->GetTransform() : nullptr;
}

// Without an asset the getters fall back to the struct's own member defaults, for example an
// acceleration of 5. Update and FixedUpdate still test the pointer and do nothing without it.
const VehicleBehaviourSettings& VehicleBehaviour::S() const {
    static const VehicleBehaviourSettings none{};
    return _vehicleSettings ? *_vehicleSettings : none;
}

Vec3 VehicleBehaviour::GetVehicleVelocity() const {
    physics::Rigidbody* sphere = PhysicsSphere();
    return sphere ? sphere->Velocity() : Vec3(0);
}

float VehicleBehaviour::GetVehicleVelocitySqrMagnitude() const {
    return math::SqrMagnitude(GetVehicleVelocity());
}

// --- set-up -----------------------------------------------------------------------------------------

void VehicleBehaviour::Awake() {
    SetUpComponents();
    BuildWheelList();
    SetVehicleSettings();
}

void VehicleBehaviour::SetUpComponents() {
    if (!VehicleBody())
        log::Error("Vehicle body has not been assigned on the VehicleBehaviour");
    if (Transform* fl = FrontLeftWheel()) {
        // Steering turns this parent and spin turns the wheel itself, so the two rotations never
        // overwrite each other.
        _wheelFrontLeftParent = Ref(fl->Parent());
        if (auto* r = fl->GetGameObject().GetComponentInChildren<render::MeshRenderer>(true))
            _wheelRadius = r->Bounds().Size().y; // the full height: what the wheel spin divides by
    }
    if (Transform* fr = FrontRightWheel())
        _wheelFrontRightParent = Ref(fr->Parent());
    // Whatever local height the root has at this call becomes its offset above the sphere, used in
    // the follow target and in the ground ray length.
    _modelHeightOffGround = {0, GetTransform().LocalPosition().y, 0};
}

void VehicleBehaviour::BuildWheelList() {
    _vehicleWheels.clear();
    for (const ObjectRef* wheel : {&_frontLeftWheel, &_frontRightWheel, &_backLeftWheel, &_backRightWheel})
        if (wheel->IsAlive())
            _vehicleWheels.push_back(*wheel);
}

// Copies the limits that penalties may change, so calling it again also undoes MovementPenalty and
// SteeringPenalty. Without an asset both limits keep their present values.
void VehicleBehaviour::SetVehicleSettings() {
    if (!_vehicleSettings) {
        log::Error("Vehicle is missing Vehicle Settings asset.");
        return;
    }
    _maxSpeed = _vehicleSettings->maxSpeed;
    _steering = _vehicleSettings->steering;
    if (Transform* model = VehicleModel())
        _rayMaxDistance = std::fabs(model->LocalPosition().y);
    physics::Rigidbody* sphere = PhysicsSphere();
    // The exact float comparison works because -1 is a marker read straight from the settings, not
    // a computed value.
    if (sphere && _vehicleSettings->angularDrag != -1.0f)
        sphere->SetAngularDrag(_vehicleSettings->angularDrag);
    if (sphere)
        sphere->SetCenterOfMass({0, 0, 0});
}

void VehicleBehaviour::UpdateSkinReferences(Transform* spawnedSkinBody, Transform* spawnedSkinModel,
                                            Transform* spawnedSkinWheelBackLeft,
                                            Transform* spawnedSkinWheelBackRight,
                                            Transform* spawnedSkinWheelFrontLeft,
                                            Transform* spawnedSkinWheelFrontRight) {
    SetVehicleBody(spawnedSkinBody);
    SetVehicleModel(spawnedSkinModel);
    SetBackLeftWheel(spawnedSkinWheelBackLeft);
    SetBackRightWheel(spawnedSkinWheelBackRight);
    SetFrontLeftWheel(spawnedSkinWheelFrontLeft);
    SetFrontRightWheel(spawnedSkinWheelFrontRight);
    // The list holds copies of the handles, so it must be rebuilt after the setters or Update
    // would go on spinning the old wheels.
    BuildWheelList();
    SetUpComponents();
}

// --- control ----------------------------------------------------------------------------------------

void VehicleBehaviour::ControlAcceleration() {
    // During MyBoost the throttle is ignored: the speed target starts at the boost speed and then
    // eases down, as Update clears the request after one frame.
    if (_isMyBoosting)
        return;
    _speed = _isBoosting ? BoostSpeed() : _maxSpeed;
}

void VehicleBehaviour::ControlTurning(float direction) {
    // The limit is a squared speed, so 0.1 means about 0.32 units per second. Rejected input
    // writes nothing, and the turn amount then eases back to straight.
    bool moving = TurnWhenStationary() || GetVehicleVelocitySqrMagnitude() >= 0.1f;
    bool grounded = _nearGround || TurnInAir();
    if (moving && grounded)
        _rotate = _steering * direction;
}

void VehicleBehaviour::ControlBrake() {
    // The limit is squared too: 150 is about 12.2 units per second. Above it the brake subtracts
    // from this frame's request, so with the defaults it gives 30 - 5 = 25 after
    // ControlAcceleration but -5 alone. Calling ControlAcceleration after the brake overwrites its
    // result.
    if (GetVehicleVelocitySqrMagnitude() > MaxSpeedToStartReverse())
        _speed = _speed - BreakSpeed();
    else
        _speed = -_maxSpeed;
}

void VehicleBehaviour::ControlStrafing(float direction) {
    _strafeSpeed = StrafeInputScale * direction * MaxStrafingSpeed();
}

void VehicleBehaviour::OneShotBoost(float boostLength) {
    // A call during a running boost is dropped and does not lengthen it; a boost held through
    // Boost() blocks it as well.
    if (_isBoosting)
        return;
    _isBoosting = true;
    if (auto* scheduler = GetWorld().Systems().Get<rx::FrameScheduler>())
        _boostTimer = scheduler->Timer(boostLength, [this] { _isBoosting = false; });
}

void VehicleBehaviour::MyBoost(float boostLength) {
    _isMyBoosting = true;
    // Setting the target along with the request skips the smoothing, so the next physics step
    // already drives at boost speed.
    _speed = _speedTarget = BoostSpeed();
    if (auto* scheduler = GetWorld().Systems().Get<rx::FrameScheduler>())
        _myBoostTimer = scheduler->Timer(boostLength, [this] { _isMyBoosting = false; });
}

// Clears only drive and turn values; the sphere keeps its physical velocity. SetPosition is the
// call that also stops the sphere.
void VehicleBehaviour::ResetVelocity() {
    _speed = _speedTarget = 0;
    _rotate = _rotateTarget = 0;
}

void VehicleBehaviour::SetPosition(const Vec3& position, const Quat& rotation) {
    physics::Rigidbody* sphere = PhysicsSphere();
    if (sphere) {
        // Both velocities are cleared so that the sphere does not carry its old motion to the new
        // place. Its rotation is not set here; Update turns it toward the heading, which is read
        // from the root.
        sphere->SetVelocity({0, 0, 0});
        sphere->SetAngularVelocity({0, 0, 0});
        sphere->SetPosition(position);
    }
    _rotate = _speed = _speedTarget = 0;
    if (sphere)
        sphere->Sleep();
    GetTransform().SetPositionAndRotation(position, rotation);
    // the root follows this point until the next physics step: start it where the car now is
    _targetMovePos = position + _modelHeightOffGround;
    if (sphere)
        sphere->WakeUp();
}

// --- every frame ------------------------------------------------------------------------------------

void VehicleBehaviour::Update() {
    physics::Rigidbody* sphere = PhysicsSphere();
    if (!_vehicleSettings || !sphere)
        return;
    float dt = GetWorld().GetTime().DeltaTime();
    Transform& root = GetTransform();

    // 1-2. speed and strafe smoothing; the one-frame inputs are cleared
    _speedTarget = math::SmoothStep(_speedTarget, _speed, dt * Acceleration());
    // Control calls must therefore repeat every frame; without one the target eases toward 0.
    _speed = 0;
    _strafeTarget = math::SmoothStep(_strafeTarget, _strafeSpeed, dt * Acceleration());
    _strafeSpeed = 0;

    // 3. turn smoothing and heading: a steady turn amount gives a steady rate of turn
    _rotateTarget = math::Lerp(_rotateTarget, _rotate, dt * TurnEaseRate);
    _rotate = 0;
    float s = _speedTarget < 0 ? -_rotateTarget : _rotateTarget; // reversing turns the other way
    // The heading is measured from the root's present yaw, so it stays ahead of the car while
    // steering is held. A turn amount of 80 closed at BodyTurnRate 2.5 gives about 200 degrees per
    // second.
    float yaw = root.EulerAngles().y + s;
    float spherePitch = math::EulerAngles(sphere->Rotation()).x;
    _targetMoveRotation = math::Euler(spherePitch, yaw, 0);
    sphere->SetRotation(math::Slerp(sphere->Rotation(), _targetMoveRotation, dt * SphereTurnRate));
    root.SetRotation(math::Slerp(root.Rotation(), _targetMoveRotation, dt * BodyTurnRate));

    // 4. follow the sphere
    root.SetPosition(math::Lerp(root.Position(), _targetMovePos, dt * BodyFollowRate));

    // 5. wheel spin
    if (_vehicleType == VehicleType::None)
        return;
    // Signed speed along the car: negative when rolling backwards, which spins the wheels the
    // other way.
    _currentSpeed = math::Dot(root.Forward(), sphere->Velocity());
    // Distance over the divisor gives radians: 10 units per second for 0.02 s over 0.5 is 0.4 rad,
    // about 23 degrees.
    float degrees = dt * _currentSpeed / _wheelRadius * math::Rad2Deg;
    for (const ObjectRef& ref : _vehicleWheels)
        if (Transform* wheel = Get(ref))
            wheel->SetLocalRotation(wheel->LocalRotation() * math::AngleAxis(degrees, math::Right));
}

// --- every physics step -----------------------------------------------------------------------------

void VehicleBehaviour::FixedUpdate() {
    physics::Rigidbody* sphere = PhysicsSphere();
    if (!_vehicleSettings || !sphere)
        return;
    float dt = GetWorld().GetTime().DeltaTime();
    Transform& root = GetTransform();

    // 1. front wheels: half the smoothed turn amount as the steering angle
    for (const ObjectRef* pivotRef : {&_wheelFrontLeftParent, &_wheelFrontRightParent})
        if (Transform* pivot = Get(*pivotRef)) {
            float p = pivot->LocalRotation().x; // the quaternion's x, used as degrees (0 at rest)
            pivot->SetLocalRotation(math::Euler(p, _rotateTarget * 0.5f, 0));
        }

    // 2. body tilt from speed (pitch) and turning (roll)
    if (Transform* body = VehicleBody()) {
        // With the defaults, a speed target of 30 gives 30 / 8 = 3.75 degrees of pitch, and a turn
        // amount of 80 gives 80 / 6, about 13.3 degrees of roll. The tests for 0 avoid a division
        // by zero and keep the roll when no tilt factor is set.
        float pitch = ForwardTilt() != 0 ? _speedTarget / ForwardTilt() : 0.0f;
        float roll = _rotateTarget / TurnPerRoll * (VehicleBodyTilt() != 0 ? VehicleBodyTilt() : 1.0f);
        body->SetLocalRotation(math::Slerp(body->LocalRotation(), math::Euler(pitch, 0, roll), dt * 4.0f));
    }

    // 3. standstill settling
    Vec3 velocity = sphere->Velocity();
    // _speed is the raw request, so it is non-zero here only if a control call came after the last
    // Update. The limit of 4 is squared: settling starts below 2 units per second.
    if (_speed == 0 && math::SqrMagnitude(velocity) < 4.0f)
        sphere->SetVelocity(math::Lerp(velocity, Vec3(0), dt * 2.0f));

    // 4. ground rays, straight down from the car root (one cast answers both lengths)
    float h = _modelHeightOffGround.y;
    // Clearing the old hit first makes both ground flags false when there is no physics world.
    _groundHit.reset();
    if (auto* world = GetWorld().Systems().Get<physics::PhysicsWorld>())
        _groundHit = world->Raycast(root.Position(), math::Down, h + _rayMaxDistance + 0.5f, GroundMask(),
                                    physics::QueryTriggers::Ignore);
    // With h = 0.4 and _rayMaxDistance = 0.1 the ray is 1.0 long: a hit at 0.5 or closer is on the
    // ground, one at 0.8 is only near it.
    _onGround = _groundHit && _groundHit->distance <= _rayMaxDistance + h;
    _nearGround = _groundHit.has_value();

    // 5. flat axes (not re-normalised)
    Vec3 f = root.Forward(), r = root.Right();
    // A pitched root leaves these axes shorter than 1, which weakens the drive: at 30 degrees to
    // about 0.87 of full force.
    f.y = 0;
    r.y = 0;

    // 6. drive
    sphere->AddForce(f * _speedTarget * dt * DriveForceScale,
                     _isMyBoosting ? ForceMode::VelocityChange : ForceMode::Acceleration);

    // 7. strafing on the floor, extra gravity off it (a fixed velocity change per step)
    if (_nearGround)
        sphere->AddForce(r * _strafeTarget * dt * DriveForceScale, ForceMode::Acceleration);
    else
        sphere->AddForce(math::Down * Gravity(), ForceMode::VelocityChange);

    // 8. sideways grip
    if (_nearGround) {
        Vec3 local = root.InverseTransformDirection(sphere->Velocity());
        // Only the sideways part shrinks: with drift 0 a slide of 10 becomes 9, then 8.1. The
        // factor is applied per step without dt, so another step length changes the grip.
        local.x *= Drift() / DriftGripPerPoint + DriftGripBase;
        sphere->SetVelocity(root.TransformDirection(local));
    }

    // 9. where the car root should be
    _targetMovePos = sphere->Position() + _modelHeightOffGround;

    // 10. slope counter-force, in proportion to how much the slope runs across the car
    if (StopSlopeSlide()) {
        Vec3 n = _groundHit ? _groundHit->normal : Vec3(0);
        auto* world = GetWorld().Systems().Get<physics::PhysicsWorld>();
        Vec3 g = world ? world->Gravity() : Vec3(0, -9.81f, 0);
        // c runs level across the slope and m points straight downhill. On a 30 degree slope
        // gravity along m is about 4.9, and the force below pushes uphill by that much when the
        // car stands across the slope, falling to none when it faces up or down it.
        Vec3 c = math::Normalize(math::Cross(n, g));
        Vec3 m = math::Cross(c, n);
        float across = std::fabs(math::Dot(root.Right(), m));
        sphere->AddForce(-m * math::Dot(g, m) * across, ForceMode::Acceleration);
    }
}

} // namespace game::Vehicle

#pragma once
// The arcade car model of the player's car. Two objects move together: the physics sphere (a dynamic
// body with a sphere collider, moved only by forces) and the car root (this component and the visible
// car), which every frame follows the sphere and turns toward a heading built up from the steering input.
//
// Control calls store a one-frame desired speed and turn amount; every frame they are smoothed
// (speedTarget, RotateTarget) and cleared; every physics step the smoothed speed becomes a force along the
// car's flat forward axis, sideways sliding is damped and, with no floor close below, a strong extra
// gravity pulls the sphere down. The frame and physics steps run in the numbered order of the comments in
// VehicleBehaviour.cpp.
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/Vehicle/VehicleBehaviourSettings.h"
#include "game/Vehicle/VehicleType.h"

#include <optional>
#include <vector>

namespace engine::scene {
class GameObject;
class Transform;
} // namespace engine::scene

namespace game::Vehicle {

class VehicleBehaviour : public engine::scene::Component {
public:
    using Transform = engine::scene::Transform;

    // The model's own fixed numbers (the tuning is in VehicleBehaviourSettings). Rates are per second of
    // game time: each frame closes rate x dt of the gap.
    static constexpr float StrafeInputScale = 2;   // strafe target = this x input x MaxStrafingSpeed
    static constexpr float TurnEaseRate = 3;       // the turn amount eases toward the steering input
    static constexpr float SphereTurnRate = 2;     // the physics sphere turns toward the heading
    static constexpr float BodyTurnRate = 2.5f;    // the car root turns toward the heading
    static constexpr float BodyFollowRate = 15;    // the car root follows the physics sphere
    static constexpr float TurnPerRoll = 6;        // body roll = turn amount / this x VehicleBodyTilt
    static constexpr float DriveForceScale = 30;   // drive and strafe force = target x dt x this
    static constexpr float DriftGripPerPoint = 10; // sideways speed kept per step = Drift / this + base
    static constexpr float DriftGripBase = 0.9f;

    // --- parts (set before the object becomes active; missing wheels are skipped) ---
    VehicleType VehicleWheelCount() const { return _vehicleType; }
    void SetVehicleType(VehicleType type) { _vehicleType = type; }
    Transform* VehicleModel() const { return Get(_vehicleModel); }
    void SetVehicleModel(Transform* t) { _vehicleModel = Ref(t); }
    engine::physics::Rigidbody* PhysicsSphere() const { return _physicsSphere.Get(); }
    void SetPhysicsSphere(engine::physics::Rigidbody* body) { _physicsSphere = body; }
    Transform* VehicleBody() const { return Get(_vehicleBody); }
    void SetVehicleBody(Transform* t) { _vehicleBody = Ref(t); }
    Transform* FrontLeftWheel() const { return Get(_frontLeftWheel); }
    void SetFrontLeftWheel(Transform* t) { _frontLeftWheel = Ref(t); }
    Transform* FrontRightWheel() const { return Get(_frontRightWheel); }
    void SetFrontRightWheel(Transform* t) { _frontRightWheel = Ref(t); }
    Transform* BackLeftWheel() const { return Get(_backLeftWheel); }
    void SetBackLeftWheel(Transform* t) { _backLeftWheel = Ref(t); }
    Transform* BackRightWheel() const { return Get(_backRightWheel); }
    void SetBackRightWheel(Transform* t) { _backRightWheel = Ref(t); }
    const VehicleBehaviourSettings* VehicleSettings() const { return _vehicleSettings; }
    void SetVehicleSettings(const VehicleBehaviourSettings* settings) { _vehicleSettings = settings; }

    // --- the settings' values (the asset's; zero-initialised defaults without an asset) ---
    float Acceleration() const { return S().acceleration; }
    float BreakSpeed() const { return S().breakSpeed; }
    float BoostSpeed() const { return S().boostSpeed; }
    float MaxSpeedToStartReverse() const { return S().maxSpeedToStartReverse; }
    float MaxStrafingSpeed() const { return S().maxStrafingSpeed; }
    float Gravity() const { return S().gravity; }
    float Drift() const { return S().drift; }
    float VehicleBodyTilt() const { return S().vehicleBodyTilt; }
    float ForwardTilt() const { return S().forwardTilt; }
    bool TurnInAir() const { return S().turnInAir; }
    bool TurnWhenStationary() const { return S().turnWhenStationary; }
    bool TwoWheelTilt() const { return S().twoWheelTilt; }
    bool StopSlopeSlide() const { return S().stopSlopeSlide; }
    uint32_t GroundMask() const { return S().groundMask; }
    float DefaultMaxSpeed() const { return S().maxSpeed; }
    float DefaultSteering() const { return S().steering; }

    float MaxSpeed() const { return _maxSpeed; }
    void SetMaxSpeed(float v) { _maxSpeed = v; }
    float Steering() const { return _steering; }
    void SetSteering(float v) { _steering = v; }
    float RotateTarget() const { return _rotateTarget; }
    float SpeedTarget() const { return _speedTarget; }
    float Speed() const { return _speed; }
    float CurrentSpeed() const { return _currentSpeed; }
    bool NearGround() const { return _nearGround; }
    bool OnGround() const { return _onGround; }
    bool IsBoosting() const { return _isBoosting; }
    engine::Vec3 GetVehicleVelocity() const;
    float GetVehicleVelocitySqrMagnitude() const;
    float WheelRadius() const { return _wheelRadius; }
    float RayMaxDistance() const { return _rayMaxDistance; }
    engine::Vec3 ModelHeightOffGround() const { return _modelHeightOffGround; }
    size_t WheelCountInList() const { return _vehicleWheels.size(); }
    // the last ground ray's hit (nullopt when it missed): for the developer overlay
    const std::optional<engine::physics::RaycastHit>& GroundHit() const { return _groundHit; }

    // --- control ---
    void ControlAcceleration();
    void ControlTurning(float direction);
    void ControlBrake();
    void ControlStrafing(float direction);
    void Boost() { _isBoosting = true; }
    void StopBoost() { _isBoosting = false; }
    void OneShotBoost(float boostLength);
    void MyBoost(float boostLength);
    void MovementPenalty(float speedPenalty) { _maxSpeed = speedPenalty; }
    void SteeringPenalty(float steerPenalty) { _steering = steerPenalty; }
    void ResetVelocity();
    void SetPosition(const engine::Vec3& position, const engine::Quat& rotation);
    void UpdateSkinReferences(Transform* spawnedSkinBody, Transform* spawnedSkinModel,
                              Transform* spawnedSkinWheelBackLeft, Transform* spawnedSkinWheelBackRight,
                              Transform* spawnedSkinWheelFrontLeft, Transform* spawnedSkinWheelFrontRight);
    void SetVehicleSettings();

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    using ObjectRef = engine::scene::Handle<engine::scene::GameObject>;
    static ObjectRef Ref(Transform* t);
    static Transform* Get(const ObjectRef& ref);
    const VehicleBehaviourSettings& S() const;
    void SetUpComponents();
    void BuildWheelList();

    VehicleType _vehicleType = VehicleType::FourWheels;
    ObjectRef _vehicleModel, _vehicleBody;
    ObjectRef _frontLeftWheel, _frontRightWheel, _backLeftWheel, _backRightWheel;
    engine::scene::Handle<engine::physics::Rigidbody> _physicsSphere;
    const VehicleBehaviourSettings* _vehicleSettings = nullptr; // the start-up's record, kept for the run

    ObjectRef _wheelFrontLeftParent, _wheelFrontRightParent;
    std::vector<ObjectRef> _vehicleWheels;
    float _wheelRadius = 1;
    float _rayMaxDistance = 0;
    engine::Vec3 _modelHeightOffGround{0, 0, 0};

    float _speed = 0, _speedTarget = 0, _currentSpeed = 0;
    float _rotate = 0, _rotateTarget = 0;
    float _strafeSpeed = 0, _strafeTarget = 0;
    float _maxSpeed = 0, _steering = 0;
    bool _isBoosting = false, _isMyBoosting = false;
    bool _onGround = false, _nearGround = false;
    engine::Vec3 _targetMovePos{0, 0, 0};
    engine::Quat _targetMoveRotation{1, 0, 0, 0};
    std::optional<engine::physics::RaycastHit> _groundHit;
    engine::rx::Disposable _boostTimer, _myBoostTimer;
};

} // namespace game::Vehicle

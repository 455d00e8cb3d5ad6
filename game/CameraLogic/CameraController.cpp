/*
 * Moves the camera holder after a target and plays queued targets one after another. SetTarget
 * fills the queue, and StartSequence runs a routine that takes each target through LockOnTarget. A
 * lock registers two frame callbacks: FollowStep moves the holder, and CheckArrival raises
 * _reached, which the routine waits for. Until Initialize reads the settings, the chase speed is 1
 * unless UpdateCameraSpeed changes it.
 */
#include "game/CameraLogic/CameraController.h"

#include "engine/async/RoutineScheduler.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/rx/FrameScheduler.h"
#include "game/CameraLogic/CameraContainer.h"
#include "game/Core/GameSettings.h"

#include <algorithm>

namespace game::CameraLogic {

using engine::Vec3;
namespace math = engine::math;

CameraController::CameraController(CameraContainer& cameraContainer, game::Core::GameSettings& gameSettings,
                                   engine::rx::FrameScheduler& scheduler,
                                   engine::async::RoutineScheduler& routines, engine::Time& time)
    : _cameraContainer(cameraContainer), _gameSettings(gameSettings), _scheduler(scheduler),
      _routines(routines), _time(time) {}

CameraController::~CameraController() {
    Dispose();
}

void CameraController::Initialize() {
    _speed = _gameSettings.CameraChaseSpeed();
}

void CameraController::Dispose() {
    // The routine and both frame callbacks use this object, so they must end before its members
    // go. The destructor calls this too, so it can run a second time.
    _sequences.CancelAll();
    StopAllMovement();
}

CameraController& CameraController::SetTarget(engine::scene::Transform& transform, float timeToHold) {
    return SetTarget(CameraTarget{&transform, timeToHold});
}

CameraController& CameraController::SetTarget(const CameraTarget& cameraTarget) {
    // A null transform is still queued, with an empty handle that the sequence later skips.
    engine::scene::Handle<engine::scene::GameObject> object;
    if (cameraTarget.Transform)
        object = &cameraTarget.Transform->GetGameObject();
    _cameraTargets.push_back({object, cameraTarget.HoldTime});
    return *this;
}

CameraController& CameraController::OnComplete(std::function<void()> onComplete) {
    _onComplete = std::move(onComplete);
    return *this;
}

CameraController& CameraController::UpdateCameraSpeed(float speed, bool needToResetAfterRelock) {
    _speed = speed;
    _needToResetCameraSpeed = needToResetAfterRelock;
    return *this;
}

void CameraController::StartSequence() {
    if (_cameraTargets.empty())
        return;
    _sequences.CancelAll(); // the replaced lock would never be reached: its sequence ends here
    StopAllMovement();
    // The count is fixed here, so targets queued during the run are left for the next sequence.
    _routines.Start(RunSequence(_cameraTargets.size()), &_sequences);
}

engine::async::Routine CameraController::RunSequence(size_t count) {
    for (size_t i = 0; i < count && !_cameraTargets.empty(); ++i) {
        while (IsOnHold)
            co_await engine::async::NextFrame();
        QueuedTarget next = _cameraTargets.front();
        _cameraTargets.pop_front();
        engine::scene::GameObject* object = next.object.Get();
        if (!object)
            continue; // the car went while it waited in the queue
        // The true flag keeps LockOnTarget from cancelling the very routine that makes this call.
        LockOnTarget(object->GetTransform(), {}, true);
        co_await engine::async::WaitUntil([this] { return _reached; });
        // A temporary speed lasts until the first target is reached; later targets use the speed
        // from the settings.
        if (_needToResetCameraSpeed) {
            _needToResetCameraSpeed = false;
            _speed = _gameSettings.CameraChaseSpeed();
        }
        // Whole milliseconds, with the fraction cut: a hold time of 1.5 gives 1500. The follow
        // step stays registered during the hold.
        co_await engine::async::Delay(int(next.holdTime * 1000.0f));
    }
    // The member is emptied before the call, so the action runs once and can set a new one for the
    // next sequence.
    if (auto onComplete = std::exchange(_onComplete, nullptr))
        onComplete();
}

void CameraController::LockOnTarget(engine::scene::Transform& target, std::function<void()> onReach,
                                    bool isSequence) {
    if (!isSequence)
        _sequences.CancelAll();
    StopAllMovement();
    _followed = &target.GetGameObject();
    _onReach = std::move(onReach);
    // Cleared before the new arrival check is registered, so reaching the previous target does not
    // count for this one.
    _reached = false;
    _movementLockDisposable = _scheduler.EveryLateUpdate([this] { FollowStep(); });
    _distanceConditionDisposable = _scheduler.EveryUpdate([this] { CheckArrival(); });
}

void CameraController::StopAllMovement() {
    _movementLockDisposable.Dispose();
    _distanceConditionDisposable.Dispose();
}

Vec3 CameraController::ChasePoint(const Vec3& target) const {
    // Only x and z depend on the target. With offsets (0, 12, -8), a target at (3, 5, 20) gives
    // (3, 12, 12), and a jumping car does not lift the camera.
    return {target.x + _gameSettings.XOffset(), _gameSettings.YOffset(), target.z + _gameSettings.ZOffset()};
}

void CameraController::FollowStep() {
    engine::scene::GameObject* followed = _followed.Get();
    if (!followed) {
        StopAllMovement(); // the car is gone: the camera stays where it is
        return;
    }
    engine::scene::Transform& holder = _cameraContainer.Transform();
    const engine::scene::Transform& target = followed->GetTransform();
    const float dt = _time.DeltaTime();
    // The share of the gap closed this frame: speed 5 at 0.02 s gives 0.1, so a gap of 10 shrinks
    // to 9. The clamp stops a long frame from overshooting: 5 at 0.5 s would be 2.5 and becomes 1,
    // which lands on the goal.
    const float t = std::clamp(_speed * dt, 0.0f, 1.0f);
    Vec3 p = holder.Position();
    const Vec3 goal = ChasePoint(target.Position());
    p.x += (goal.x - p.x) * t;
    p.z += (goal.z - p.z) * t;
    p.y += (goal.y - p.y) * t; // absolute height, not relative to the car
    // Flattening the forward vector lets the holder turn with the car without pitching on slopes.
    const Vec3 flatForward = math::ProjectOnPlane(target.Forward(), math::Up);
    const engine::Quat heading = math::LookRotation(flatForward); // identity for a vertical forward
    const float r = std::clamp(_gameSettings.CameraRotationLerpSpeed() * dt, 0.0f, 1.0f);
    holder.SetPositionAndRotation(p, math::Lerp(holder.Rotation(), heading, r));
}

void CameraController::CheckArrival() {
    engine::scene::GameObject* followed = _followed.Get();
    if (!followed)
        return;
    const Vec3 p = _cameraContainer.Transform().Position();
    // Both sides are squared, so the limit of 3 is about 1.73 units: a gap of (1, 1, 1) counts as
    // reached, while (2, 0, 0) gives 4 and does not.
    if (math::SqrMagnitude(p - ChasePoint(followed->GetTransform().Position())) <= ArrivalSqrDistance) {
        _reached = true;
        // The check ends before the callback runs. In the other order, a callback that calls
        // LockOnTarget would have its new arrival check disposed here. The follow itself goes on.
        _distanceConditionDisposable.Dispose();
        if (auto onReach = std::exchange(_onReach, nullptr))
            onReach();
    }
}

} // namespace game::CameraLogic

#pragma once
// Moves the origin camera holder after a target car: every late frame the holder closes the gap to the
// target's position plus (XOffset, ZOffset) at the chase rate, its height moves toward the absolute
// YOffset, and it turns toward the target's flat heading at CameraRotationLerpSpeed. A sequence runs
// through the queued targets, locking on each until it is reached (squared distance to the chase point
// at most 3) and holding there for the target's hold time.
//
// A new StartSequence or LockOnTarget replaces the running follow step and arrival check; a sequence that
// was waiting on the replaced lock is cancelled (its remaining queue entries stay queued for the next
// sequence; the completion action set by OnComplete runs when the next sequence completes). Targets are held
// by handle: one whose object is destroyed stops the follow where it is.
//
//   cameraController.SetTarget(player, 1).OnComplete([] { ... }).StartSequence();
#include "engine/async/RoutineOwner.h"
#include "engine/di/Lifecycle.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/CameraLogic/CameraTarget.h"

#include <deque>
#include <functional>

namespace engine {
class Time;
}
namespace engine::async {
class Routine;
class RoutineScheduler;
} // namespace engine::async
namespace engine::rx {
class FrameScheduler;
}
namespace game::Core {
class GameSettings;
}

namespace game::CameraLogic {

class CameraContainer;

class CameraController : public engine::di::IInitializable, public engine::di::IDisposable {
public:
    static constexpr float ArrivalSqrDistance = 3;

    CameraController(CameraContainer& cameraContainer, game::Core::GameSettings& gameSettings,
                     engine::rx::FrameScheduler& scheduler, engine::async::RoutineScheduler& routines,
                     engine::Time& time);
    ~CameraController() override;
    CameraController(const CameraController&) = delete;
    CameraController& operator=(const CameraController&) = delete;

    void Initialize() override;
    void Dispose() override;

    CameraController& SetTarget(engine::scene::Transform& transform, float timeToHold);
    CameraController& SetTarget(const CameraTarget& cameraTarget);
    CameraController& OnComplete(std::function<void()> onComplete);
    CameraController& UpdateCameraSpeed(float speed, bool needToResetAfterRelock);
    void StartSequence();
    // Follows `target` until the next lock or stop; `onReach` runs once when it is first reached.
    void LockOnTarget(engine::scene::Transform& target, std::function<void()> onReach = {},
                      bool isSequence = false);
    void StopAllMovement();

    bool IsOnHold = false; // while true a running sequence waits before its next target

    float Speed() const { return _speed; }
    size_t QueuedTargets() const { return _cameraTargets.size(); }
    bool IsFollowing() const { return !_movementLockDisposable.IsDisposed(); }
    bool IsSequenceRunning() const { return _sequences.RunningCount() > 0; }
    bool HasReached() const { return _reached; }
    // The followed object, or nullptr.
    engine::scene::GameObject* FollowedObject() const { return _followed.Get(); }

private:
    struct QueuedTarget {
        engine::scene::Handle<engine::scene::GameObject> object;
        float holdTime = 0;
    };
    engine::async::Routine RunSequence(size_t count);
    void FollowStep();
    void CheckArrival();
    engine::Vec3 ChasePoint(const engine::Vec3& target) const;

    CameraContainer& _cameraContainer;
    game::Core::GameSettings& _gameSettings;
    engine::rx::FrameScheduler& _scheduler;
    engine::async::RoutineScheduler& _routines;
    engine::Time& _time;
    std::deque<QueuedTarget> _cameraTargets;
    float _speed = 1;
    std::function<void()> _onComplete;
    bool _needToResetCameraSpeed = false;
    engine::rx::Disposable _movementLockDisposable;
    engine::rx::Disposable _distanceConditionDisposable;
    engine::scene::Handle<engine::scene::GameObject> _followed;
    std::function<void()> _onReach;
    bool _reached = false;
    engine::async::RoutineOwner _sequences;
};

} // namespace game::CameraLogic

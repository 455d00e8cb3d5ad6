#pragma once
// Counts up to a target and then reports that it has finished (the jump cool-downs). Created once by its
// owner and reused: every Start replaces the current run without a final tick or finish. Steps once per
// frame on the every-frame stream with the scaled frame time; a paused timer's step does nothing.
#include "engine/core/Time.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/rx/Subject.h"

#include <memory>

namespace game::Core {

class FloatTimer {
public:
    FloatTimer(engine::rx::FrameScheduler& scheduler, engine::Time& time);
    FloatTimer(const FloatTimer&) = delete;
    FloatTimer& operator=(const FloatTimer&) = delete;

    void Start(float targetTime);
    void Start(float startTime, float targetTime);
    void Pause() { _isPaused = true; }
    void Resume() { _isPaused = false; }
    void Stop();
    void Dispose() { Stop(); }

    // elapsed time of the current run after each frame's step
    engine::rx::Subject<float>& Tick() { return _tick; }
    // once when a run reaches its target
    engine::rx::Subject<void>& Finished() { return _finished; }

    bool IsPaused() const { return _isPaused; }
    bool IsRunning() const { return !_disposable.IsDisposed(); }
    float TargetTime() const { return _targetTime; }

private:
    engine::rx::FrameScheduler& _scheduler;
    engine::Time& _time;
    engine::rx::Subject<float> _tick;
    engine::rx::Subject<void> _finished;
    engine::rx::Disposable _disposable;
    bool _isPaused = false;
    float _targetTime = 0;
    // lets a step notice that a handler destroyed this timer
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
};

} // namespace game::Core

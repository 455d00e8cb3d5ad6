#pragma once
// Counts seconds up without end, or down to zero and then calls a finish action (the start countdown).
// The count is a float; what it publishes on Tick is its ceiling as a whole number. Every start replaces
// the current run; a paused stopwatch's step does nothing. Steps once per frame on the every-frame stream
// with the scaled frame time.
#include "engine/core/Time.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/rx/Subject.h"

#include <functional>

namespace game::Core {

class IntStopwatch {
public:
    IntStopwatch(engine::rx::FrameScheduler& scheduler, engine::Time& time);
    IntStopwatch(const IntStopwatch&) = delete;
    IntStopwatch& operator=(const IntStopwatch&) = delete;

    void Start() { Start(0); }
    void Start(int startTime);
    void StartDown(float startTime, std::function<void()> onFinish) {
        StartDown(startTime, 1, std::move(onFinish));
    }
    void StartDown(float startTime, float speedModifier, std::function<void()> onFinish);
    void Pause() { _isPaused = true; }
    void Resume() { _isPaused = false; }
    void Stop() { _disposable.Dispose(); }
    void Dispose() { Stop(); }

    engine::rx::Subject<int>& Tick() { return _tick; }

    bool IsPaused() const { return _isPaused; }
    bool IsRunning() const { return !_disposable.IsDisposed(); }

    // ceiling of the count as a 32-bit int (saturating rather than overflowing)
    static int Ceil(float seconds);

private:
    engine::rx::FrameScheduler& _scheduler;
    engine::Time& _time;
    engine::rx::Subject<int> _tick;
    engine::rx::Disposable _disposable;
    bool _isPaused = false;
};

} // namespace game::Core

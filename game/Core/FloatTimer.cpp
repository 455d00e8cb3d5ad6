#include "game/Core/FloatTimer.h"

#include <memory>

namespace game::Core {

FloatTimer::FloatTimer(engine::rx::FrameScheduler& scheduler, engine::Time& time)
    : _scheduler(scheduler), _time(time) {}

void FloatTimer::Start(float targetTime) {
    Start(0, targetTime);
}

void FloatTimer::Start(float startTime, float targetTime) {
    // The count lives in the run, not in the timer: an abandoned run's step can never touch a new one.
    auto elapsed = std::make_shared<float>(0.0f);
    _targetTime = targetTime;
    _disposable.Dispose();
    *elapsed = startTime;
    std::weak_ptr<int> alive = _lifetime;
    _disposable = _scheduler.EveryUpdate([this, elapsed, alive] {
        if (_isPaused)
            return;
        *elapsed += _time.DeltaTime();
        _tick.OnNext(*elapsed);
        if (alive.expired())
            return;
        if (*elapsed >= _targetTime) {
            _finished.OnNext();
            if (alive.expired())
                return;
            Stop(); // also ends a run that a Finished handler started on this timer
        }
    });
}

void FloatTimer::Stop() {
    _targetTime = 0;
    _disposable.Dispose();
}

} // namespace game::Core

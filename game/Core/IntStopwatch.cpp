/*
 * Each start puts its count in a fresh Run held by the frame callback and keeps the subscription
 * in _disposable, so disposing that ends the count. Pausing leaves the callback subscribed, and
 * neither start clears the pause: a count started while paused waits for Resume.
 */
#include "game/Core/IntStopwatch.h"

#include <cmath>
#include <limits>
#include <memory>

namespace game::Core {

namespace {
struct Run {
    float time = 0;
    float speedModifier = 1;
    std::function<void()> onFinish;
};
} // namespace

IntStopwatch::IntStopwatch(engine::rx::FrameScheduler& scheduler, engine::Time& time)
    : _scheduler(scheduler), _time(time) {}

int IntStopwatch::Ceil(float seconds) {
    double c = std::ceil(double(seconds));
    if (std::isnan(c))
        return 0;
    // The limits are compared as doubles because converting an out-of-range value to int is
    // undefined.
    if (c >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (c <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(c);
}

void IntStopwatch::Start(int startTime) {
    auto run = std::make_shared<Run>();
    _disposable.Dispose();
    run->time = float(startTime);
    _disposable = _scheduler.EveryUpdate([this, run] {
        if (_isPaused)
            return;
        run->time += _time.DeltaTime();
        _tick.OnNext(Ceil(run->time));
    });
}

void IntStopwatch::StartDown(float startTime, float speedModifier, std::function<void()> onFinish) {
    auto run = std::make_shared<Run>();
    run->speedModifier = speedModifier;
    run->onFinish = std::move(onFinish);
    _disposable.Dispose();
    run->time = startTime;
    _disposable = _scheduler.EveryUpdate([this, run] {
        if (_isPaused)
            return;
        // tested before subtracting: the run ends on the frame after the count reached zero
        if (run->time <= 0) {
            // Disposed before the handlers run, so a new count started by one of them is not cut
            // off.
            _disposable.Dispose();
            _tick.OnNext(0); // a handler may destroy this stopwatch: touch only the run from here
            if (run->onFinish)
                run->onFinish();
            return;
        }
        // With a modifier of 2, a count of 3 takes 1.5 seconds.
        run->time -= _time.DeltaTime() * run->speedModifier;
        _tick.OnNext(Ceil(run->time));
    });
}

} // namespace game::Core

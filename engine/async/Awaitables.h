#pragma once
// What a routine can wait for. Counting rule as for timers: a wait that begins in frame F first advances
// in frame F+1 by that frame's delta time (scaled unless asked otherwise), accumulated in double
// precision, and is over in the first frame whose accumulated time >= its duration; Delay(0) and
// NextFrame() resume in the next frame. Game time, never wall-clock time.
#include "engine/async/Routine.h"
#include "engine/async/RoutineTask.h"

#include <functional>
#include <utility>

namespace engine::async {

struct DelayAwaiter {
    double seconds;
    bool unscaled;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        if (auto* task = h.promise().task) {
            task->SetWait(detail::RoutineTask::Wait::Delay, h);
            task->duration = seconds;
            task->unscaled = unscaled;
        }
    }
    void await_resume() const noexcept {}
};

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        if (auto* task = h.promise().task)
            task->SetWait(detail::RoutineTask::Wait::NextFrame, h);
    }
    void await_resume() const noexcept {}
};

// The condition is tested at once when awaited (a true one does not wait), then once per frame from
// the next frame on, in the Routines phase.
struct WaitUntilAwaiter {
    std::function<bool()> condition;
    bool await_ready() const { return !condition || condition(); }
    void await_suspend(Routine::Handle h) {
        if (auto* task = h.promise().task) {
            task->SetWait(detail::RoutineTask::Wait::Until, h);
            task->until = std::move(condition);
        }
    }
    void await_resume() const noexcept {}
};

inline DelayAwaiter Delay(int ms, bool unscaled = false) {
    return {ms > 0 ? ms / 1000.0 : 0.0, unscaled};
}
inline NextFrameAwaiter NextFrame() {
    return {};
}
inline WaitUntilAwaiter WaitUntil(std::function<bool()> condition) {
    return {std::move(condition)};
}

} // namespace engine::async

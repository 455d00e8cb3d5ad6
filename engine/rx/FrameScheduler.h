#pragma once
// Frame-driven sources: every-frame and every-late-frame streams, one-shot timers and intervals.
//
// Counting rule (shared with tweens and routine delays): anything started in frame F first advances in
// frame F+1, by that frame's delta time (scaled unless `unscaled`), accumulated in double precision, and
// is due in the first frame whose accumulated time >= its duration. So a 0-s timer fires in the next
// frame, never in the frame that started it. An interval of n s fires every n s, the first time n s after
// its start, at most once per frame. Every-frame subscriptions made in frame F first fire in F+1.
//
// Disposing a handle cancels; a handle does not tell whether its timer has fired (dropping the handle
// cancels too, so keep it for as long as the timer should run).
//
// Phases: EveryUpdate in FramePhase::EveryFrame, EveryLateUpdate in FramePhase::EveryLateFrame, timers
// and intervals in FramePhase::Timers (due ones in creation order).
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/rx/Disposable.h"

#include <functional>
#include <memory>

namespace engine::rx {

class FrameScheduler {
public:
    FrameScheduler(FrameLoop& loop, Time& time);
    ~FrameScheduler();
    FrameScheduler(const FrameScheduler&) = delete;
    FrameScheduler& operator=(const FrameScheduler&) = delete;

    [[nodiscard]] Disposable EveryUpdate(std::function<void()> handler);
    [[nodiscard]] Disposable EveryLateUpdate(std::function<void()> handler);
    [[nodiscard]] Disposable Timer(double seconds, std::function<void()> action, bool unscaled = false);
    [[nodiscard]] Disposable Interval(double seconds, std::function<void()> action, bool unscaled = false);

    size_t ActiveTimerCount() const;

    struct Impl;

private:
    std::shared_ptr<Impl> _impl;
    FrameLoop* _loop; // the application's loop, which outlives every system
    FrameHook _hooks[3];
};

} // namespace engine::rx

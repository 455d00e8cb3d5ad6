/*
 * Calls handlers from the frame loop: two streams that emit in their own phases, and one-shot or
 * repeating timers advanced by the frame's delta time. The public methods forward to a shared
 * Impl, which the loop hooks and timer handles hold only weakly, so either may outlive the
 * scheduler. A registration made in one frame first counts in the next. Timers added or cancelled
 * while timers run are settled once that pass ends.
 */
#include "engine/rx/FrameScheduler.h"

#include "engine/rx/SubscriberList.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::rx {

struct FrameScheduler::Impl : std::enable_shared_from_this<Impl> {
    struct TimerEntry {
        uint64_t id;
        double duration;
        double accumulated;
        int64_t startFrame;
        bool repeat;
        bool unscaled;
        // False once a one-shot has fired or the timer was cancelled; a dead entry may stay in its
        // list until RunTimers sweeps it.
        bool alive;
        std::function<void()> action;
    };

    explicit Impl(Time& t) : time(t) {}

    Time& time;
    std::shared_ptr<detail::SubscriberList<>> update = std::make_shared<detail::SubscriberList<>>();
    std::shared_ptr<detail::SubscriberList<>> lateUpdate = std::make_shared<detail::SubscriberList<>>();
    // Timers created while the Timers phase runs wait in `pending`, so `timers` never reallocates under
    // a running action; both lists keep ascending ids.
    std::vector<TimerEntry> timers;
    std::vector<TimerEntry> pending;
    uint64_t nextTimerId = 1;
    // Counts live entries in both lists, so it drops at the moment of firing or cancelling, not at
    // the sweep.
    size_t aliveTimers = 0;
    bool runningTimers = false;

    Disposable Subscribe(detail::SubscriberList<>& list, std::function<void()> handler) {
        // made in frame F, first called in F+1
        int64_t startFrame = time.FrameCount();
        Time* t = &time;
        uint64_t id = list.Add([t, startFrame, handler = std::move(handler)] {
            if (t->FrameCount() > startFrame && handler)
                handler();
        });
        return list.MakeDisposable(id);
    }

    Disposable AddTimer(double seconds, std::function<void()> action, bool repeat, bool unscaled) {
        if (!(seconds >= 0))
            seconds = 0; // negative or NaN: due in the next frame
        // Ids only grow and entries are appended, which keeps both lists sorted for the binary
        // search in Find.
        uint64_t id = nextTimerId++;
        TimerEntry e{id, seconds, 0.0, time.FrameCount(), repeat, unscaled, true, std::move(action)};
        (runningTimers ? pending : timers).push_back(std::move(e));
        ++aliveTimers;
        std::weak_ptr<Impl> weak = shared_from_this();
        return Disposable([weak, id] {
            if (auto self = weak.lock())
                self->Kill(id);
        });
    }

    // The returned pointer holds only until the list is next changed.
    TimerEntry* Find(std::vector<TimerEntry>& list, uint64_t id) {
        auto it = std::lower_bound(list.begin(), list.end(), id,
                                   [](const TimerEntry& e, uint64_t v) { return e.id < v; });
        return it != list.end() && it->id == id ? &*it : nullptr;
    }

    void Kill(uint64_t id) {
        TimerEntry* e = Find(timers, id);
        if (!e)
            e = Find(pending, id);
        // Disposing the handle of a timer that has already fired ends here, so the count is not
        // lowered twice.
        if (!e || !e->alive)
            return;
        e->alive = false;
        --aliveTimers;
        // while the Timers phase runs, entries are only marked: the action may be the one running now
        if (!runningTimers && e >= timers.data() && e < timers.data() + timers.size())
            timers.erase(timers.begin() + (e - timers.data()));
    }

    void RunTimers() {
        // An action may destroy the scheduler; this reference keeps the lists alive until the pass
        // is over.
        auto keepAlive = shared_from_this();
        runningTimers = true;
        const int64_t frame = time.FrameCount();
        const double scaled = time.DeltaTime();
        const double unscaled = time.UnscaledDeltaTime();
        for (size_t i = 0; i < timers.size(); ++i) {
            TimerEntry& e = timers[i];
            // A timer made earlier in this same frame is skipped, or it would be charged for time
            // that passed before it existed.
            if (!e.alive || e.startFrame >= frame)
                continue;
            e.accumulated += e.unscaled ? unscaled : scaled;
            if (e.accumulated < e.duration)
                continue;
            if (e.repeat) {
                // The remainder carries over so the interval does not drift. With an interval of
                // 0.5 and a frame of 1.75 from zero, 1.25 is left, the modulo cuts it to 0.25, and
                // the action runs once instead of three times.
                e.accumulated -= e.duration;
                // an interval shorter than a frame fires once per frame; drop the backlog
                if (e.duration <= 0)
                    e.accumulated = 0;
                else if (e.accumulated >= e.duration)
                    e.accumulated = std::fmod(e.accumulated, e.duration);
                if (e.action)
                    e.action(); // may dispose this or other timers: they are only marked dead
            } else {
                // Marked dead and counted out before the action runs, so an action that disposes
                // its own handle changes nothing and ActiveTimerCount no longer includes it.
                e.alive = false;
                --aliveTimers;
                auto action = std::move(e.action);
                if (action)
                    action();
            }
        }
        runningTimers = false;
        // Dead entries go first, then the surviving pending ones are appended; their ids are
        // higher than those in `timers`, so the order holds.
        std::erase_if(timers, [](const TimerEntry& t) { return !t.alive; });
        for (auto& p : pending)
            if (p.alive)
                timers.push_back(std::move(p));
        pending.clear();
    }
};

FrameScheduler::FrameScheduler(FrameLoop& loop, Time& time) : _impl(std::make_shared<Impl>(time)) {
    std::weak_ptr<Impl> weak = _impl;
    // The loop copies its hook list per phase, so a hook may still run once after removal: go through
    // a weak reference.
    _loop = &loop;
    _hooks[0] = loop.Add(
        FramePhase::EveryFrame,
        [weak] {
            if (auto self = weak.lock())
                self->update->Emit();
        },
        FrameOrder::Default, "every frame streams");
    _hooks[1] = loop.Add(
        FramePhase::EveryLateFrame,
        [weak] {
            if (auto self = weak.lock())
                self->lateUpdate->Emit();
        },
        FrameOrder::Default, "every late frame streams");
    _hooks[2] = loop.Add(
        FramePhase::Timers,
        [weak] {
            if (auto self = weak.lock())
                self->RunTimers();
        },
        FrameOrder::Default, "timers");
}

// Waiting timers are dropped without firing. If a timer's action destroys the scheduler, the pass
// in progress still finishes, including other timers due in it.
FrameScheduler::~FrameScheduler() = default;

Disposable FrameScheduler::EveryUpdate(std::function<void()> handler) {
    return _impl->Subscribe(*_impl->update, std::move(handler));
}

Disposable FrameScheduler::EveryLateUpdate(std::function<void()> handler) {
    return _impl->Subscribe(*_impl->lateUpdate, std::move(handler));
}

Disposable FrameScheduler::Timer(double seconds, std::function<void()> action, bool unscaled) {
    return _impl->AddTimer(seconds, std::move(action), false, unscaled);
}

// With zero or negative seconds the action runs once per frame, starting with the next one.
Disposable FrameScheduler::Interval(double seconds, std::function<void()> action, bool unscaled) {
    return _impl->AddTimer(seconds, std::move(action), true, unscaled);
}

size_t FrameScheduler::ActiveTimerCount() const {
    return _impl->aliveTimers;
}

} // namespace engine::rx

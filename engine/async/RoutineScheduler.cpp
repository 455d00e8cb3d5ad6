/*
 * Keeps a list of started routines and drives each from one wait to the next. Start runs a routine
 * at once; from then on the frame hook calls Run, which tests each pending wait and resumes the
 * coroutine that registered it. Both paths go through Resume, so cancellation, normal ending and
 * escaped exceptions are settled in one place, AfterResume. Ended records stay listed until the
 * next Run sweeps them out.
 */
#include "engine/async/RoutineScheduler.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <vector>

namespace engine::async {

bool RoutineHandle::IsRunning() const {
    auto t = _task.lock();
    return t && !t->finished && !t->cancelled;
}

void RoutineHandle::Cancel() {
    if (auto t = _task.lock())
        t->Cancel();
}

struct RoutineScheduler::Impl : std::enable_shared_from_this<Impl> {
    explicit Impl(Time& t) : time(t) {}

    Time& time;
    std::vector<std::shared_ptr<detail::RoutineTask>> tasks; // start order

    void Resume(const std::shared_ptr<detail::RoutineTask>& task, std::coroutine_handle<> h) {
        // The old wait is cleared before resuming, not after, because the coroutine registers its
        // next wait on this same record while it runs.
        task->wait = detail::RoutineTask::Wait::None;
        task->resumeAt = nullptr;
        task->until = nullptr;
        // While this flag is set, Cancel only marks the task, since a coroutine frame must not be
        // destroyed while it executes. AfterResume then does the destroying.
        task->running = true;
        h.resume();
        task->running = false;
        AfterResume(*task);
    }

    void AfterResume(detail::RoutineTask& task) {
        if (task.cancelled) {
            task.Destroy();
            return;
        }
        if (!task.root || !task.root.done())
            return;
        // The exception lives in the promise, which is part of the frame, so it has to be logged
        // before Destroy.
        if (auto e = task.root.promise().exception)
            LogFailure(e);
        task.Destroy();
    }

    static void LogFailure(const std::exception_ptr& e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            log::Error("Routine ended by an exception: {0}", std::string(ex.what()));
        } catch (...) {
            log::Error("Routine ended by an exception: {0}", std::string("unknown exception"));
        }
    }

    void Run() {
        auto keepAlive = shared_from_this();
        const int64_t frame = time.FrameCount();
        const double scaled = time.DeltaTime();
        const double unscaled = time.UnscaledDeltaTime();
        // The count is fixed up front, so routines started by a resumed one wait for the next
        // frame. Indexing and the copied pointer stay valid when such a start makes the vector
        // reallocate.
        for (size_t i = 0, n = tasks.size(); i < n; ++i) {
            std::shared_ptr<detail::RoutineTask> task = tasks[i];
            if (task->finished || task->cancelled || task->wait == detail::RoutineTask::Wait::None ||
                task->waitFrame >= frame)
                continue;
            bool due = false;
            switch (task->wait) {
            case detail::RoutineTask::Wait::NextFrame:
                due = true;
                break;
            case detail::RoutineTask::Wait::Delay:
                // Delay(50) begun in frame 10 with steps of 0.02 s reaches 0.02, 0.04 and 0.06, so
                // it is due in frame 13.
                task->accumulated += task->unscaled ? unscaled : scaled;
                due = task->accumulated >= task->duration;
                break;
            case detail::RoutineTask::Wait::Until:
                try {
                    due = !task->until || task->until();
                } catch (...) {
                    LogFailure(std::current_exception());
                    // A condition that throws ends its routine, as the wait could never be
                    // decided; the other routines still get their turn.
                    task->Destroy();
                    continue;
                }
                break;
            case detail::RoutineTask::Wait::None:
                break;
            }
            if (due && !task->finished && !task->cancelled)
                Resume(task, task->resumeAt);
        }
        std::erase_if(tasks, [](const std::shared_ptr<detail::RoutineTask>& t) { return t->finished; });
    }
};

RoutineScheduler::RoutineScheduler(FrameLoop& loop, Time& time) : _impl(std::make_shared<Impl>(time)) {
    // The hook holds a weak pointer, so the callback does not keep Impl alive and does nothing
    // once it is gone.
    std::weak_ptr<Impl> weak = _impl;
    _hook = loop.Add(
        FramePhase::Routines,
        [weak] {
            if (auto self = weak.lock())
                self->Run();
        },
        FrameOrder::Default, "routines");
}

RoutineScheduler::~RoutineScheduler() {
    _hook.Reset();
    auto tasks = std::move(_impl->tasks);
    _impl->tasks.clear();
    for (auto& t : tasks)
        t->Cancel();
}

RoutineHandle RoutineScheduler::Start(Routine routine, RoutineOwner* owner) {
    Routine::Handle h = routine.Release();
    if (!HD_CHECK(h && !h.done(), "RoutineScheduler::Start needs a routine that has not run"))
        return {};
    auto keepAlive = _impl;
    auto task = std::make_shared<detail::RoutineTask>();
    task->root = h;
    task->time = &_impl->time;
    // Awaitables find the record through this pointer, so it must be set before the first resume;
    // without it a wait would register nowhere.
    h.promise().task = task.get();
    _impl->tasks.push_back(task);
    // Tracked before it runs, so a CancelAll made during the synchronous first part already
    // reaches it.
    if (owner)
        owner->Track(task);
    _impl->Resume(task, h); // runs up to its first wait
    return RoutineHandle(task);
}

size_t RoutineScheduler::RunningCount() const {
    return size_t(std::count_if(_impl->tasks.begin(), _impl->tasks.end(),
                                [](const std::shared_ptr<detail::RoutineTask>& t) { return !t->finished; }));
}

} // namespace engine::async

#pragma once
// Runs routines: Start runs one at once up to its first wait; waits are checked and routines resumed in
// FramePhase::Routines, in start order. An exception escaping a routine ends it and is written to the
// log as an error line; the game goes on. Destroying the scheduler cancels what is still running.
#include "engine/async/Awaitables.h"
#include "engine/async/Routine.h"
#include "engine/async/RoutineOwner.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"

#include <memory>

namespace engine::async {

// Refers to a started routine; safe to keep after it has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineTask> task) : _task(std::move(task)) {}
    bool IsRunning() const;
    void Cancel();

private:
    std::weak_ptr<detail::RoutineTask> _task;
};

class RoutineScheduler {
public:
    RoutineScheduler(FrameLoop& loop, Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Routine routine, RoutineOwner* owner = nullptr);
    size_t RunningCount() const;

    struct Impl;

private:
    std::shared_ptr<Impl> _impl;
    FrameHook _hook;
};

} // namespace engine::async

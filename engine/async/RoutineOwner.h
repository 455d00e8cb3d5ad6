#pragma once
// Put one in a service or component: destroying it, or CancelAll(), cancels every routine started with
// it as owner. A cancelled routine's frames are destroyed (its locals' destructors run) and nothing of
// it is resumed again. A routine that cancels itself (or destroys its owner) stops at its next wait.
#include "engine/async/RoutineTask.h"

#include <memory>
#include <vector>

namespace engine::async {

class RoutineOwner {
public:
    RoutineOwner() = default;
    ~RoutineOwner() { CancelAll(); }
    RoutineOwner(const RoutineOwner&) = delete;
    RoutineOwner& operator=(const RoutineOwner&) = delete;

    void CancelAll();
    size_t RunningCount() const;

private:
    friend class RoutineScheduler;
    void Track(const std::shared_ptr<detail::RoutineTask>& task);

    std::vector<std::weak_ptr<detail::RoutineTask>> _tasks;
};

} // namespace engine::async

/*
 * Holds weak references, so an owner can cancel its routines without keeping their records alive.
 * Track drops ended entries before adding one.
 */
#include "engine/async/RoutineOwner.h"

#include <algorithm>

namespace engine::async {

void RoutineOwner::Track(const std::shared_ptr<detail::RoutineTask>& task) {
    std::erase_if(_tasks, [](const std::weak_ptr<detail::RoutineTask>& w) {
        auto t = w.lock();
        return !t || t->finished;
    });
    _tasks.push_back(task);
}

void RoutineOwner::CancelAll() {
    // The list is emptied first because destroying a frame runs destructors that may call back
    // into this owner.
    auto tasks = std::move(_tasks);
    _tasks.clear();
    for (auto& w : tasks)
        if (auto t = w.lock())
            t->Cancel();
}

size_t RoutineOwner::RunningCount() const {
    return size_t(
        std::count_if(_tasks.begin(), _tasks.end(), [](const std::weak_ptr<detail::RoutineTask>& w) {
            auto t = w.lock();
            return t && !t->finished && !t->cancelled;
        }));
}

} // namespace engine::async

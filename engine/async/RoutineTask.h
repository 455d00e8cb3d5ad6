#pragma once
// The record of one started routine: its root coroutine and what it waits for now. Shared by the
// scheduler (which polls it), the owner and handles (which may cancel it).
#include "engine/async/Routine.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <functional>

namespace engine::async::detail {

struct RoutineTask {
    enum class Wait { None, NextFrame, Delay, Until };

    Routine::Handle root;
    Time* time = nullptr;

    Wait wait = Wait::None;
    std::coroutine_handle<> resumeAt; // the innermost coroutine that waits
    int64_t waitFrame = 0;            // frame in which the wait began: it first advances in the next one
    double duration = 0;
    double accumulated = 0;
    bool unscaled = false;
    std::function<bool()> until;

    bool running = false;   // inside resume(): destroying the frame now is not allowed
    bool cancelled = false; // to be destroyed when the current resume returns
    bool finished = false;  // frame destroyed

    ~RoutineTask() { Destroy(); }

    void SetWait(Wait kind, std::coroutine_handle<> h) {
        wait = kind;
        resumeAt = h;
        waitFrame = time ? time->FrameCount() : 0;
        accumulated = 0;
    }
    void Cancel() {
        if (running)
            cancelled = true;
        else
            Destroy();
    }
    void Destroy() {
        if (finished)
            return;
        finished = true;
        until = nullptr;
        if (root)
            std::exchange(root, nullptr).destroy();
    }
};

} // namespace engine::async::detail

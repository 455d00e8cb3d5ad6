#pragma once
// A coroutine routine of the game: a function returning Routine may co_await Delay, NextFrame, WaitUntil
// and other Routines. It does nothing until RoutineScheduler::Start runs it (synchronously, up to its
// first wait); awaiting another Routine runs that one at once, inside the same started routine, and
// continues when it ends (its exception, if any, is rethrown at the co_await).
//
// How a routine reaches its scheduler: Start stores a pointer to the started routine's record
// (detail::RoutineTask) in the root coroutine's promise; awaiting a child Routine copies that pointer
// into the child's promise. Every awaitable receives the awaiting coroutine's handle in await_suspend,
// reads the record from its promise and registers the wait there; the scheduler polls the record each
// frame in FramePhase::Routines. No global or thread-local "current scheduler" exists.
#include "engine/async/Coroutine.h"
#include <exception>
#include <utility>

namespace engine::async {

namespace detail {
struct RoutineTask;
}

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
            auto next = h.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineTask* task = nullptr;  // the started routine this coroutine runs in
        std::coroutine_handle<> continuation; // the routine awaiting this one, if any
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() { exception = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsValid() const { return bool(_handle); }

    // --- awaiting a child routine ---
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        _handle.promise().task = parent.promise().task;
        _handle.promise().continuation = parent;
        return _handle; // run the child now
    }
    void await_resume() const {
        if (_handle && _handle.promise().exception)
            std::rethrow_exception(_handle.promise().exception);
    }

    // For the scheduler: takes the coroutine out of this object.
    Handle Release() { return std::exchange(_handle, nullptr); }

private:
    explicit Routine(Handle h) : _handle(h) {}
    void Reset() {
        if (_handle)
            std::exchange(_handle, nullptr).destroy();
    }
    Handle _handle;
};

} // namespace engine::async

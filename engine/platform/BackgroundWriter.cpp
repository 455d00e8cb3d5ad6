/*
 * Passes jobs to one worker through a single mutex-guarded slot and gathers their outcomes until
 * TakeResults empties the list. The worker and WaitIdle sleep on the same condition variable, so
 * each change wakes all waiters.
 */
#include "engine/platform/BackgroundWriter.h"

namespace engine::platform {

bool BackgroundWriter::Available() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false;
#else
    return true;
#endif
}

BackgroundWriter::BackgroundWriter() {
    if (Available())
        _thread = std::thread([this] { Run(); });
}

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _changed.notify_all();
    if (_thread.joinable())
        _thread.join();
}

void BackgroundWriter::Post(Job job) {
    if (!_thread.joinable()) { // no thread: at once
        auto result = job();
        std::lock_guard lock(_mutex);
        _results.push_back(std::move(result));
        return;
    }
    {
        std::lock_guard lock(_mutex);
        // Overwrites a job that has not started: with A running, posting B and then C leaves
        // outcomes for A and C alone.
        _waiting = std::move(job);
    }
    _changed.notify_all();
}

void BackgroundWriter::WaitIdle() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return !_waiting && !_running; });
}

std::vector<WriteOutcome> BackgroundWriter::TakeResults() {
    std::lock_guard lock(_mutex);
    std::vector<WriteOutcome> out;
    out.swap(_results);
    return out;
}

void BackgroundWriter::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _changed.wait(lock, [this] { return _waiting || _stop; });
        if (!_waiting)
            return; // stopping with nothing left to write
        Job job = std::move(*_waiting);
        // A moved-from optional still holds a value, so without this reset WaitIdle would never
        // return. Setting _running under the same lock keeps a taken job from looking idle.
        _waiting.reset();
        _running = true;
        lock.unlock();
        auto result = job();
        lock.lock();
        _running = false;
        _results.push_back(std::move(result));
        _changed.notify_all();
    }
}

} // namespace engine::platform

#pragma once
// One worker thread for file writes the frame must not wait for (the preference store's saves). Jobs
// run one at a time in the order posted; a job still waiting when a newer one comes is dropped (the
// newer text holds everything the older one did). Their outcomes wait, in order, for the main thread to
// take them. The destructor finishes the waiting job and joins. Builds without threads (the web
// build) have none: Available() is false there and callers write at once.
#include "engine/platform/WriteOutcome.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace engine::platform {

class BackgroundWriter {
public:
    using Job = std::function<WriteOutcome()>;

    static bool Available();

    BackgroundWriter();
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    void Post(Job job);
    // Returns once no job is waiting or running.
    void WaitIdle();
    std::vector<WriteOutcome> TakeResults();

private:
    void Run();

    std::mutex _mutex;
    std::condition_variable _changed;
    std::optional<Job> _waiting;
    bool _running = false;
    bool _stop = false;
    std::vector<WriteOutcome> _results;
    std::thread _thread;
};

} // namespace engine::platform

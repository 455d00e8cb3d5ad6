#pragma once
// Calls back when a watched file changes on disk (its modification time or size differs, or it appears),
// so settings can be re-read while the game runs. Polling, not inotify: once per `interval` of unscaled
// time from the frame loop's Update phase is cheap and works the same everywhere. A file that vanishes
// is not reported; its return is.
#include "engine/core/FrameLoop.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace engine::assets {

class FileWatcher {
public:
    using Callback = std::function<void(const std::filesystem::path&)>;
    using WatchId = uint64_t;

    explicit FileWatcher(double intervalSeconds = 1.0);
    // Hooks itself into the loop's Update phase and polls on the loop's unscaled time.
    explicit FileWatcher(FrameLoop& loop, double intervalSeconds = 1.0);
    ~FileWatcher();
    FileWatcher(const FileWatcher&) = delete;
    FileWatcher& operator=(const FileWatcher&) = delete;

    WatchId Watch(const std::filesystem::path& path, Callback callback);
    void Unwatch(WatchId id);

    // Checks the files when `interval` has passed since the last check (`now` in seconds).
    void Poll(double now);
    // Checks every watched file at once.
    void CheckNow();

private:
    struct Stamp {
        bool exists = false;
        std::filesystem::file_time_type modified{};
        uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct Entry {
        WatchId id;
        std::filesystem::path path;
        Callback callback;
        Stamp stamp;
    };
    static Stamp StampOf(const std::filesystem::path& path);

    FrameLoop* _loop = nullptr; // the application's loop, which outlives every system
    FrameHook _hook;
    double _interval;
    double _lastCheck = 0;
    std::vector<Entry> _entries;
    WatchId _nextId = 1;
};

} // namespace engine::assets

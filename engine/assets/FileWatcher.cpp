/*
 * Detects file changes by comparing each watched file's current stamp with the one stored at the
 * last check. Watch records the first stamp, Poll limits how often checks run, and CheckNow
 * compares, stores and calls back. With a FrameLoop, a hook drives Poll; without one, the owner
 * must call Poll or CheckNow.
 */
#include "engine/assets/FileWatcher.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>
#include <system_error>

namespace engine::assets {

FileWatcher::FileWatcher(double intervalSeconds) : _interval(intervalSeconds) {}

FileWatcher::FileWatcher(FrameLoop& loop, double intervalSeconds) : _loop(&loop), _interval(intervalSeconds) {
    _hook = loop.Add(
        FramePhase::Update, [this] { Poll(_loop->GetTime().UnscaledTime()); }, FrameOrder::FileWatcher,
        "file watcher");
}

FileWatcher::~FileWatcher() {
    // The hook's lambda captures `this`, and `_entries` is declared after `_hook`, so it would
    // otherwise be destroyed first.
    _hook.Reset();
}

FileWatcher::WatchId FileWatcher::Watch(const std::filesystem::path& path, Callback callback) {
    // Stamping now means existing content triggers no callback, while a file still absent is
    // reported once it appears.
    _entries.push_back({_nextId, path, std::move(callback), StampOf(path)});
    return _nextId++;
}

void FileWatcher::Unwatch(WatchId id) {
    std::erase_if(_entries, [id](const Entry& e) { return e.id == id; });
}

void FileWatcher::Poll(double now) {
    if (now - _lastCheck < _interval)
        return;
    _lastCheck = now;
    CheckNow();
}

void FileWatcher::CheckNow() {
    // callbacks may watch or unwatch: walk by id over a snapshot
    std::vector<WatchId> ids;
    for (const Entry& e : _entries)
        ids.push_back(e.id);
    for (WatchId id : ids) {
        auto it = std::find_if(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; });
        if (it == _entries.end())
            continue;
        Stamp now = StampOf(it->path);
        if (now == it->stamp)
            continue;
        // Stored before the callback, so a reload that throws is not repeated until the file
        // changes again.
        it->stamp = now;
        if (!now.exists || !it->callback)
            continue;
        // Copies are needed because the callback may change `_entries` and invalidate `it`.
        auto path = it->path;
        auto callback = it->callback;
        try {
            callback(path);
        } catch (const std::exception& e) {
            log::Error("Reloading {0} failed: {1}", path.string(), e.what());
        }
    }
}

// An error at any step yields the default stamp, the same as a missing file.
FileWatcher::Stamp FileWatcher::StampOf(const std::filesystem::path& path) {
    std::error_code ec;
    Stamp s;
    if (!std::filesystem::is_regular_file(path, ec))
        return s;
    s.modified = std::filesystem::last_write_time(path, ec);
    if (ec)
        return {};
    s.size = std::filesystem::file_size(path, ec);
    if (ec)
        return {};
    s.exists = true;
    return s;
}

} // namespace engine::assets

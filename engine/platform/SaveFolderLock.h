#pragma once
// One game per save folder: a running copy holds an exclusive lock on "<folder>/hexderby.lock" for its
// whole run (the system drops it when the process ends, however it ends, so a crash leaves nothing
// stale). A second copy on the same folder finds the lock held and must not write there: not the
// store, not the log.
#include <filesystem>
#include <string>

namespace engine::platform {

class SaveFolderLock {
public:
    static constexpr const char* FileName = "hexderby.lock";

    // Tries once, without waiting. Held() tells whether it worked; Problem() says why not.
    explicit SaveFolderLock(const std::filesystem::path& folder);
    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    bool Held() const { return _fd >= 0; }
    // Another process holds it. (When locking itself fails, on a file system without locks say, the
    // lock is neither held nor busy: the game runs on as before.)
    bool HeldByAnother() const { return _busy; }
    // "another copy of the game (process 1234) is using <folder>", or why the lock file could not be made
    const std::string& Problem() const { return _problem; }

private:
    int _fd = -1;
    bool _busy = false;
    std::string _problem;
};

} // namespace engine::platform

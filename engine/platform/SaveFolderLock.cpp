/*
 * Takes an exclusive flock on a file in the save folder and keeps its descriptor open for the
 * object's lifetime. The constructor ends in one of three states: held, busy with the holder's
 * process id in the message, or failed with the system's reason.
 */
#include "engine/platform/SaveFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace engine::platform {

SaveFolderLock::SaveFolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / FileName;
    // No O_TRUNC: opening happens before the lock is won, and truncating would wipe the holder's
    // id. O_CLOEXEC keeps the lock from living on in a program started by exec.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        _problem = "cannot open " + path.string() + ": " + std::strerror(errno);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, since later calls may overwrite errno.
        int error = errno;
        if (error == EWOULDBLOCK) {
            _busy = true;
            char text[32] = {};
            // The text may be empty if the holder has not written its id yet; the message then
            // leaves the process out.
            ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
            std::string pid = n > 0 ? std::string(text, size_t(n)) : std::string();
            while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' '))
                pid.pop_back();
            _problem = "another copy of the game" + (pid.empty() ? std::string() : " (process " + pid + ")") +
                       " is using the save folder " + folder.string();
        } else {
            _problem = "cannot lock " + path.string() + ": " + std::strerror(error);
        }
        ::close(fd);
        return;
    }
    // the holder's process id, for the second copy's message
    std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first, or "99" written over "12345" would leave the old digits "45" on a second
    // line.
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // the lock holds without the id
    }
    _fd = fd;
}

SaveFolderLock::~SaveFolderLock() {
    if (_fd >= 0)
        ::close(_fd); // drops the lock; the file stays, an unlocked file means nothing
}

} // namespace engine::platform

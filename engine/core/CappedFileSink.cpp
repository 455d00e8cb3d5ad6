/*
 * Writes formatted log lines straight to a file descriptor until a limit, a failure or GiveUpSpace
 * stops the file for good. base_sink calls sink_it_ with mutex_ held; a line passes the free space
 * check when one is due, then the size cap, then WriteAll. _size follows the file's length and
 * drives both checks.
 */
#include "engine/core/CappedFileSink.h"

#include "engine/core/FileWrite.h"

#include <spdlog/common.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace engine::log {
namespace {

constexpr uint64_t FreeSpaceCheckEvery = 16 * 1024; // bytes written between looks at the disk

uint64_t SystemFreeSpace(const std::string& path) {
    struct statvfs st {};
    if (::statvfs(path.c_str(), &st) != 0)
        return UINT64_MAX; // unknown: do not stop the log for it
    return uint64_t(st.f_bavail) * uint64_t(st.f_frsize);
}

} // namespace

CappedFileSink::CappedFileSink(std::string path, bool truncate, uint64_t maxBytes, uint64_t reserveBytes,
                               FreeSpace freeSpace)
    : _path(std::move(path)), _maxBytes(maxBytes), _reserveBytes(reserveBytes),
      _freeSpace(freeSpace ? std::move(freeSpace) : FreeSpace(&SystemFreeSpace)) {
    _fd = ::open(_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (truncate ? O_TRUNC : 0), 0644);
    if (_fd < 0)
        throw spdlog::spdlog_ex("cannot open " + _path + ": " + std::strerror(errno));
    // A file that is not truncated keeps its old bytes, and they count towards the cap.
    struct stat st {};
    if (::fstat(_fd, &st) == 0)
        _size = uint64_t(st.st_size);
}

CappedFileSink::~CappedFileSink() {
    if (_fd >= 0)
        ::close(_fd);
}

bool CappedFileSink::GiveUpSpace() {
    // Calls come from outside base_sink, so the lock is taken here; _size, _stopped and the file
    // are shared with sink_it_.
    std::lock_guard<std::mutex> lock(mutex_);
    struct stat st {};
    uint64_t freed = 0;
    if (::stat((_path + ".1").c_str(), &st) == 0 && ::unlink((_path + ".1").c_str()) == 0)
        freed += uint64_t(st.st_size);
    if (_fd >= 0 && _size > 0 && ::ftruncate(_fd, 0) == 0)
        freed += _size;
    _size = 0;
    if (!_stopped)
        Stop("its space went to a save that found the disk full");
    return freed > 0;
}

void CappedFileSink::Stop(const std::string& why) {
    _stopped = true;
    // Goes to stderr because logging from here could come back to this sink and wait on mutex_,
    // which is already held.
    std::fprintf(stderr, "hexderby: the log file %s stops here: %s\n", _path.c_str(), why.c_str());
}

void CappedFileSink::sink_it_(const spdlog::details::log_msg& msg) {
    if (_stopped)
        return;
    spdlog::memory_buf_t line;
    formatter_->format(msg, line);
    const uint64_t bytes = line.size();
    std::string error;
    // Due on the first line and then every 16 KiB: after a look at size 0, the next comes with the
    // first line that finds _size at 16384 or more.
    if (!_freeChecked || _size - _checkedFreeAt >= FreeSpaceCheckEvery) {
        _freeChecked = true;
        _checkedFreeAt = _size;
        uint64_t free = _freeSpace(_path);
        if (free < _reserveBytes + bytes) {
            // the previous run's log gives its space back too
            ::unlink((_path + ".1").c_str());
            Stop("the disk is nearly full; its last space is kept for the saves");
            return;
        }
    }
    // With a cap of 1048576 and _size at 1048476, a 100 byte line still fits exactly; a 101 byte
    // line brings the note instead.
    if (_size + bytes > _maxBytes) {
        std::string note = "[log file full at " + std::to_string(_maxBytes / 1024) +
                           " KiB; later lines go to the console only]\n";
        files::WriteAll(_fd, note, error); // the one line allowed over the cap
        Stop("it reached its size limit");
        return;
    }
    if (!files::WriteAll(_fd, std::string_view(line.data(), line.size()), error)) {
        Stop("writing failed: " + error);
        return;
    }
    _size += bytes;
}

} // namespace engine::log

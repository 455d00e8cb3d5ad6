/*
 * Puts new contents in place by writing a temp file beside the target, syncing it and renaming it
 * over the target. ReplaceFile drives this through WriteTempBeside, and the data passes through
 * WriteAll, which calls the function held in g_write. A full disk met while writing is noted per
 * thread in t_diskFull, which WriteTempBeside clears at its start, so ask
 * LastWriteFoundTheDiskFull on the same thread right after the failure.
 */
#include "engine/core/FileWrite.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace engine::files {
namespace fs = std::filesystem;
namespace {

ssize_t SystemWrite(int fd, const void* data, size_t size) {
    return ::write(fd, data, size);
}

std::atomic<WriteFunction> g_write{&SystemWrite};
std::atomic<unsigned> g_tempCounter{0};
thread_local bool t_diskFull = false;

std::string Errno() {
    return std::strerror(errno);
}

} // namespace

void SetWriteFunctionForTests(WriteFunction write) {
    g_write = write ? write : &SystemWrite;
}

bool WriteAll(int fd, std::string_view bytes, std::string& error) {
    size_t done = 0;
    while (done < bytes.size()) {
        // A replaced write function may fail without setting errno; 0 then selects the general
        // message instead of a stale one.
        errno = 0;
        ssize_t n = g_write.load()(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // 0 counts as a failure, or the loop might never end. A short write goes round again: 4 of
        // 10 bytes leaves 6 for the next call.
        if (n <= 0) {
            t_diskFull = n < 0 && (errno == ENOSPC || errno == EDQUOT);
            error = n < 0 && errno != 0 ? Errno() : "the write stopped short";
            return false;
        }
        done += size_t(n);
    }
    return true;
}

bool IsTempOf(const fs::path& candidate, const fs::path& target) {
    if (candidate.parent_path() != target.parent_path())
        return false;
    const std::string prefix = target.filename().string() + ".tmp-";
    const std::string name = candidate.filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    // "<pid>-<n>", digits only: "prefs.json.tmp-old" typed by hand is not ours to remove
    bool dash = false;
    // For prefs.json, "prefs.json.tmp-123-4" passes, while "123", "-4", "123-" and "1-2-3" after
    // the prefix fail: exactly one dash must stand between digits.
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        char c = name[i];
        if (c == '-' && !dash && i > prefix.size() && i + 1 < name.size())
            dash = true;
        else if (c < '0' || c > '9')
            return false;
    }
    return dash;
}

bool LastWriteFoundTheDiskFull() {
    return t_diskFull;
}

std::optional<fs::path> WriteTempBeside(const fs::path& target, std::string_view bytes, std::string& error,
                                        size_t keepBytes) {
    t_diskFull = false;
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = target;
        // The pid keeps processes apart and the counter keeps threads apart; a leftover with the
        // same name gives EEXIST, and the next number is tried.
        temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(g_tempCounter++);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) {
            error = "cannot create " + temp.string() + ": " + Errno();
            return std::nullopt;
        }
    }
    if (fd < 0) {
        error = "cannot create a temp file beside " + target.string() + ": every name is taken";
        return std::nullopt;
    }
    if (keepBytes < bytes.size()) { // a crash in the middle of the write
        WriteAll(fd, bytes.substr(0, keepBytes), error);
        ::close(fd);
        error = "stopped while writing " + temp.string();
        return std::nullopt;
    }
    std::string problem;
    if (!WriteAll(fd, bytes, problem))
        error = "writing " + temp.string() + " failed: " + problem;
    else if (::fsync(fd) != 0)
        error = "syncing " + temp.string() + " failed: " + Errno();
    else if (::close(fd) != 0) {
        // On Linux the descriptor is gone even when close fails; closing it again could hit one
        // that another thread has just opened.
        fd = -1;
        error = "closing " + temp.string() + " failed: " + Errno();
    } else
        return temp;
    if (fd >= 0)
        ::close(fd);
    ::unlink(temp.c_str());
    return std::nullopt;
}

bool ReplaceFile(const fs::path& target, std::string_view bytes, std::string& error) {
    std::error_code ec;
    auto status = fs::status(target, ec); // a link to a regular file is fine: the rename replaces the link
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        error = target.string() + " is not a regular file";
        return false;
    }
    auto temp = WriteTempBeside(target, bytes, error);
    if (!temp)
        return false;
    // Both names are in one folder, so the rename swaps the file in one step and readers see
    // either the old contents or the new.
    fs::rename(*temp, target, ec);
    if (ec) {
        error = "cannot replace " + target.string() + ": " + ec.message();
        fs::remove(*temp, ec);
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}

void SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, meaning the current folder. A failure here isn't
    // reported, as the rename already stands.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace engine::files

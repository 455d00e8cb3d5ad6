#pragma once
// Writes that either land whole or leave the old file alone. Every write is checked (a full disk, a
// device that refuses, a short write), new text goes to a temp file of its own next to the target
// (created exclusively, so nothing left in the way can block or be clobbered), is synced and only then
// renamed over the target.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace engine::files {

// The write(2) every helper here goes through; tests put in one that fails to play a full disk.
using WriteFunction = ssize_t (*)(int fd, const void* data, size_t size);
void SetWriteFunctionForTests(WriteFunction write); // nullptr: the real one

// All of `bytes` to `fd`, retrying on interruptions. False with `error` ("No space left on device") when
// the system refuses or writes nothing.
bool WriteAll(int fd, std::string_view bytes, std::string& error);

// Whether the last WriteTempBeside of this thread failed because the disk (or the user's quota) is full.
bool LastWriteFoundTheDiskFull();

// A new file "<target>.tmp-<pid>-<n>" beside `target` (never an existing one), holding `bytes`, synced
// and closed. nullopt with `error` when any step fails; nothing is left behind then. `keepBytes` below
// bytes.size() stops the write there and leaves the partial file, as a crash in the middle would (tests).
std::optional<std::filesystem::path> WriteTempBeside(const std::filesystem::path& target,
                                                     std::string_view bytes, std::string& error,
                                                     size_t keepBytes = std::string_view::npos);
// True for a name WriteTempBeside makes for `target`.
bool IsTempOf(const std::filesystem::path& candidate, const std::filesystem::path& target);

// Replaces `target` with `bytes` through a temp file and a rename. A target that exists and is not a
// regular file (a folder, a device) is refused and left alone. False with `error` on any failure; the
// previous file is then untouched.
bool ReplaceFile(const std::filesystem::path& target, std::string_view bytes, std::string& error);

// Makes the folder's entries (renames, new files) durable.
void SyncFolder(const std::filesystem::path& folder);

} // namespace engine::files

#pragma once
// Strings under keys, kept in one JSON object file in the save folder (default "prefs.json").
// A missing key reads as "". Nothing reaches the disk until Flush().
//
// Flush is crash-safe: the new text goes to "<file>.tmp" and is synced; the current file, when it still
// reads back as a valid store, becomes "<file>.bak" (replacing the older backup only now, when the new
// text is safely on disk); then the temp file is renamed over "<file>" and the folder synced. Whatever
// point a crash stops this at, "<file>" or "<file>.bak" holds the last flushed values.
//
// Loading: "<file>" if it reads back; otherwise it is kept aside as "<file>.corrupt-<time>" (an error
// line says so) and "<file>.bak" is read; if that fails too it is kept aside the same way and the store
// starts empty. A leftover "<file>.tmp" is an unfinished write and is ignored.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine::platform {

class PreferenceStore {
public:
    static constexpr size_t MaxFileBytes = 8 * 1024 * 1024;
    static constexpr int MaxDepth = 8;
    enum class Source { Empty, Main, Backup };
    // The points a flush passes, in order; tests stop a flush at one of them to play a crash.
    enum class FlushStep { WriteTemp, SyncTemp, KeepBackup, RenameTemp };

    explicit PreferenceStore(std::filesystem::path file); // loads at once

    std::string GetString(std::string_view key) const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes the values when they changed since the last flush (or came from the backup). False, with an
    // error line, when the disk refused or the text would be over MaxFileBytes (a file the store would not
    // read back); the previous file is then still in place and the values stay unflushed.
    bool Flush();
    // Reads the files again, dropping unflushed changes.
    void Reload();

    const std::filesystem::path& FilePath() const { return _file; }
    std::filesystem::path BackupPath() const { return PathWithSuffix(".bak"); }
    std::filesystem::path TempPath() const { return PathWithSuffix(".tmp"); }
    Source LoadedFrom() const { return _source; }
    size_t Count() const { return _values.size(); }

    // Test hook: the next flushes stop dead at `step`, as a crash there would (WriteTemp leaves half a
    // temp file). nullopt turns it off.
    void SetCrashPointForTests(std::optional<FlushStep> step) { _crashAt = step; }

private:
    using Values = std::map<std::string, std::string, std::less<>>;
    std::filesystem::path PathWithSuffix(const char* suffix) const;
    // nullopt with `problem` set when the file exists but is not a valid store; nullopt with `problem`
    // empty when it does not exist
    std::optional<Values> ReadFile(const std::filesystem::path& path, std::string& problem) const;
    void KeepAside(const std::filesystem::path& path, const std::string& problem);
    bool WriteTemp(const std::string& text);

    std::filesystem::path _file;
    Values _values;
    Source _source = Source::Empty;
    bool _dirty = false;
    std::optional<FlushStep> _crashAt;
};

} // namespace engine::platform

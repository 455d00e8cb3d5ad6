#pragma once
// Strings under keys, kept in one JSON object file in the save folder (default "prefs.json").
// A missing key reads as "". Nothing reaches the disk until Flush().
//
// Flush is crash-safe and nothing left in the folder can block it: the new text goes to a temp file of
// the flush's own ("<file>.tmp-<pid>-<n>", created exclusively) and is synced; a copy of the current file,
// when it still reads back as a valid store, replaces "<file>.bak" the same way; then the temp file is
// renamed over "<file>" (one atomic step: "<file>" is never missing) and the folder synced; leftover temp
// files are removed. When the backup cannot be kept (a folder in its place, say) the flush goes on
// without it: the main file is still replaced safely and the older backup stays where it is.
//
// Loading: "<file>" if it reads back; otherwise it is kept aside as "<file>.corrupt-<time>" (an error
// line says so) and the newest complete temp file is read (a crash after the temp was written left it:
// it holds the latest values) and renamed into place; then "<file>.bak"; if that fails too it is kept
// aside the same way and the store starts empty. Temp files that do not read back are unfinished writes
// and are ignored.
//
// A flush that fails says why, once: in full in the log ("Progress can't be saved: cannot replace
// <path>: Is a directory") and in a few words to OnSaveProblem's callback, for the screen ("Progress
// can't be saved: Is a directory"); the next successful flush logs that saving works again.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/WriteOutcome.h"

namespace engine::platform {

class BackgroundWriter;

class PreferenceStore {
public:
    static constexpr size_t MaxFileBytes = 8 * 1024 * 1024;
    static constexpr int MaxDepth = 8;
    enum class Source { Empty, Main, Temp, Backup };
    // The points a flush passes, in order; tests stop a flush at one of them to play a crash.
    enum class FlushStep { WriteTemp, SyncTemp, KeepBackup, RenameTemp };

    explicit PreferenceStore(std::filesystem::path file); // loads at once
    ~PreferenceStore();                                   // a write in the background is finished first
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    std::string GetString(std::string_view key) const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes the values when they changed since the last flush (or came from a temp file or the backup).
    // False when the disk refused, the text would be over MaxFileBytes (a file the store would not read
    // back) or saving is off; the previous file is then still in place and the values stay unflushed.
    bool Flush();
    // Called after each flush that wrote the files, once they are all in place (the page build copies
    // the save folder to the browser's storage then).
    void SetOnWritten(std::function<void()> hook) { _onWritten = std::move(hook); }
    // Saves off the main thread once WriteInBackground(true) was called (and the build has threads):
    // the text is made now, the file steps (the same as Flush's) run on a writer thread. Flush() waits
    // for that write before its own, so a quit's flush is the last word. Otherwise the same as Flush().
    void WriteInBackground(bool on);
    bool FlushSoon();
    // On the main thread (every frame): what the background writes reported. A failed one leaves the
    // values unflushed and is said like a failed Flush.
    void DeliverWrites();
    void WaitForWrites();
    // Reads the files again, dropping unflushed changes.
    void Reload();

    // Told a short player-facing line ("Progress can't be saved: No space left on device") when flushing
    // starts to fail.
    void OnSaveProblem(std::function<void(const std::string& message)> callback) {
        _onSaveProblem = std::move(callback);
    }
    // Asked for room when a flush finds the disk full (the engine lets the log give up its file); true
    // when some was made, and the flush tries once more.
    void OnDiskFull(std::function<bool()> makeRoom) { _makeRoom = std::move(makeRoom); }
    // Every later flush writes nothing and fails, for `reason` (another copy of the game owns the folder);
    // said at once, as a failed flush would be.
    void DisableSaving(std::string reason, std::string shortReason);
    bool SavingDisabled() const { return !_disabledReason.empty(); }

    const std::filesystem::path& FilePath() const { return _file; }
    std::filesystem::path BackupPath() const { return PathWithSuffix(".bak"); }
    Source LoadedFrom() const { return _source; }
    size_t Count() const { return _values.size(); }

    // Test hook: the next flushes stop dead at `step`, as a crash there would (WriteTemp leaves half a
    // temp file, SyncTemp a whole one). nullopt turns it off.
    void SetCrashPointForTests(std::optional<FlushStep> step) { _crashAt = step; }

private:
    using Values = std::map<std::string, std::string, std::less<>>;
    std::filesystem::path PathWithSuffix(const char* suffix) const;
    // nullopt with `problem` set when the file exists but is not a valid store; nullopt with `problem`
    // empty when it does not exist
    std::optional<Values> ReadFile(const std::filesystem::path& path, std::string& problem) const;
    void KeepAside(const std::filesystem::path& path, const std::string& problem);
    bool LoadNewestTemp();
    void KeepBackup();
    void RemoveLeftovers() const;
    // `shortReason` for the screen; empty: the last part of `problem` (the system's words after ": ")
    bool Failed(const std::string& problem, std::string shortReason = {});
    // The text a flush would write, made into `text`; or the flush's result when there is none to write
    // (nothing changed, saving is off, or the text is over MaxFileBytes, said as a failure)
    std::optional<bool> TextToSave(std::string& text);
    // The file steps of a flush. `onMainThread` false (the writer thread): a full disk is handed back as
    // DiskFull, since making room touches the log's files, which belong to the main thread.
    WriteOutcome WriteText(const std::string& text, bool onMainThread);
    void SayItWorksAgain();
    void Succeeded();

    std::filesystem::path _file;
    Values _values;
    Source _source = Source::Empty;
    bool _dirty = false;
    bool _failing = false;      // the last flush failed and said so
    bool _backupWarned = false; // a backup that could not be kept is reported once
    std::string _disabledReason, _disabledShortReason;
    std::function<void(const std::string&)> _onSaveProblem;
    std::function<bool()> _makeRoom;
    std::optional<FlushStep> _crashAt;
    std::function<void()> _onWritten;
    std::unique_ptr<BackgroundWriter> _writer;
};

} // namespace engine::platform

#include "engine/platform/PreferenceStore.h"

#include "engine/assets/JsonText.h"
#include "engine/core/FileWrite.h"
#include "engine/core/Log.h"
#include "engine/platform/BackgroundWriter.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace engine::platform {
namespace fs = std::filesystem;
namespace {

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%S", &tm);
    return buf;
}

} // namespace

PreferenceStore::PreferenceStore(fs::path file) : _file(std::move(file)) {
    Reload();
}

fs::path PreferenceStore::PathWithSuffix(const char* suffix) const {
    fs::path p = _file;
    p += suffix;
    return p;
}

std::string PreferenceStore::GetString(std::string_view key) const {
    auto it = _values.find(key);
    return it == _values.end() ? std::string() : it->second;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    auto it = _values.find(key);
    if (it != _values.end() && it->second == value)
        return;
    _values.insert_or_assign(std::string(key), std::string(value));
    _dirty = true;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it != _values.end()) {
        _values.erase(it);
        _dirty = true;
    }
}

void PreferenceStore::DeleteAll() {
    if (!_values.empty())
        _dirty = true;
    _values.clear();
}

std::optional<PreferenceStore::Values> PreferenceStore::ReadFile(const fs::path& path,
                                                                 std::string& problem) const {
    problem.clear();
    std::error_code ec;
    if (!fs::exists(path, ec))
        return std::nullopt;
    assets::AssetError error;
    auto json = assets::LoadJsonFile(path, error, {MaxFileBytes, MaxDepth});
    if (!json) {
        problem = "expected " + error.expected;
        return std::nullopt;
    }
    if (!json->is_object()) {
        problem = "expected a JSON object of strings";
        return std::nullopt;
    }
    Values values;
    for (auto it = json->begin(); it != json->end(); ++it) {
        if (!it.value().is_string()) {
            problem = it.key() + ": expected a string";
            return std::nullopt;
        }
        values.emplace(it.key(), it.value().get<std::string>());
    }
    return values;
}

void PreferenceStore::KeepAside(const fs::path& path, const std::string& problem) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(path, ec))) {
        // a folder or a device in the store's place is not ours to move; saving will say it cannot land
        log::Error("Preference store: {0} is in the way ({1}); it is left alone", path.string(), problem);
        return;
    }
    fs::path aside = path;
    aside += ".corrupt-" + Timestamp();
    for (int n = 1; fs::exists(aside, ec) && n < 1000; ++n) {
        aside = path;
        aside += ".corrupt-" + Timestamp() + "-" + std::to_string(n);
    }
    fs::rename(path, aside, ec);
    if (ec)
        log::Error("Preference store file {0} is unreadable ({1}) and could not be kept aside: {2}",
                   path.string(), problem, ec.message());
    else
        log::Error("Preference store file {0} is unreadable ({1}); kept aside as {2}", path.string(), problem,
                   aside.filename().string());
}

// With no readable main file, a temp file that reads back whole is the newest good copy: a crash came
// after it was written and before it was renamed into place. Of several, the newest wins; the swap is
// finished here.
bool PreferenceStore::LoadNewestTemp() {
    std::error_code ec;
    fs::path folder = _file.parent_path().empty() ? fs::path(".") : _file.parent_path();
    fs::path legacy = PathWithSuffix(".tmp"); // the fixed temp name of earlier builds
    std::optional<fs::path> best;
    fs::file_time_type bestTime{};
    Values bestValues;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        fs::path candidate = _file.parent_path() / entry.path().filename();
        if (!entry.is_regular_file(ec) || (!files::IsTempOf(candidate, _file) && candidate != legacy))
            continue;
        std::string problem;
        auto values = ReadFile(candidate, problem);
        auto time = entry.last_write_time(ec);
        if (!values || ec || (best && time < bestTime))
            continue;
        best = candidate;
        bestTime = time;
        bestValues = std::move(*values);
    }
    if (!best)
        return false;
    _values = std::move(bestValues);
    _source = Source::Temp;
    fs::rename(*best, _file, ec);
    _dirty = bool(ec); // when the swap cannot be finished now, the next flush writes the main file
    log::Info("Preference store read from {0}, written completely before the game stopped{1}",
              best->filename().string(), ec ? "" : "; it is the main file now");
    if (!ec)
        files::SyncFolder(_file.parent_path());
    return true;
}

void PreferenceStore::Reload() {
    _values.clear();
    _source = Source::Empty;
    _dirty = false;
    std::string problem;
    if (auto main = ReadFile(_file, problem)) {
        _values = std::move(*main);
        _source = Source::Main;
        return;
    }
    if (!problem.empty())
        KeepAside(_file, problem);
    if (LoadNewestTemp())
        return;
    if (auto backup = ReadFile(BackupPath(), problem)) {
        _values = std::move(*backup);
        _source = Source::Backup;
        _dirty = true; // the next flush puts a main file back
        log::Info("Preference store read from its backup {0}", BackupPath().filename().string());
        return;
    }
    if (!problem.empty()) {
        KeepAside(BackupPath(), problem);
        log::Error("Preference store {0} starts empty: neither the file nor its backup could be read",
                   _file.string());
    }
}

void PreferenceStore::DisableSaving(std::string reason, std::string shortReason) {
    _disabledReason = std::move(reason);
    _disabledShortReason = std::move(shortReason);
    _failing = false;
    Failed(_disabledReason, _disabledShortReason); // said now, not at the first flush
}

bool PreferenceStore::Failed(const std::string& problem, std::string shortReason) {
    if (_failing)
        return false; // said once; the next success says when saving works again
    _failing = true;
    log::Error("Progress can't be saved: {0}", problem);
    if (shortReason.empty()) {
        size_t cut = problem.rfind(": ");
        shortReason = cut == std::string::npos ? problem : problem.substr(cut + 2);
    }
    if (_onSaveProblem)
        _onSaveProblem("Progress can't be saved: " + shortReason);
    return false;
}

// The current file, when it reads back, replaces the backup. Nothing here can stop the flush: without a
// backup the main file is still replaced in one atomic rename, and the older backup stays as it is.
void PreferenceStore::KeepBackup() {
    std::error_code ec;
    if (!fs::is_regular_file(_file, ec))
        return; // nothing to keep (or something in the way, which the rename into place reports)
    std::string problem;
    if (!ReadFile(_file, problem)) {
        if (!problem.empty())
            KeepAside(_file, problem); // a bad main file never replaces a good backup
        return;
    }
    std::ifstream in(_file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    if (!in.bad() && files::ReplaceFile(BackupPath(), text, error)) {
        _backupWarned = false;
        return;
    }
    if (!_backupWarned)
        log::Warning("Preference store: the backup could not be kept ({0}); saving goes on without it",
                     error.empty() ? "reading " + _file.string() + " failed" : error);
    _backupWarned = true;
}

void PreferenceStore::RemoveLeftovers() const {
    std::error_code ec;
    fs::path folder = _file.parent_path().empty() ? fs::path(".") : _file.parent_path();
    std::vector<fs::path> leftovers;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        fs::path p = _file.parent_path() / entry.path().filename();
        if (entry.is_regular_file(ec) &&
            (files::IsTempOf(p, _file) || files::IsTempOf(p, BackupPath()) || p == PathWithSuffix(".tmp")))
            leftovers.push_back(p);
    }
    for (const fs::path& p : leftovers)
        fs::remove(p, ec); // one we may not remove stays; it is never read over a good main file
}

PreferenceStore::~PreferenceStore() {
    _writer.reset(); // finishes a background write
}

std::optional<bool> PreferenceStore::TextToSave(std::string& text) {
    if (!_dirty)
        return true;
    if (SavingDisabled())
        return Failed(_disabledReason, _disabledShortReason);
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : _values)
        object[key] = value;
    // invalid UTF-8 in a value must not throw: it is replaced, the rest is kept
    text = object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > MaxFileBytes) {
        // a file over the cap would be refused (and set aside) at the next start, losing everything in it
        return Failed(log::Format("{0} bytes is over the {1} byte limit of {2}; the previous file is kept",
                                  text.size(), MaxFileBytes, _file.string()),
                      "the save has grown too large");
    }
    return std::nullopt;
}

WriteOutcome PreferenceStore::WriteText(const std::string& text, bool onMainThread) {
    using Kind = WriteOutcome::Kind;
    std::error_code ec;
    fs::path folder = _file.parent_path();
    if (!folder.empty())
        fs::create_directories(folder, ec);
    std::string error;
    if (_crashAt == FlushStep::WriteTemp || _crashAt == FlushStep::SyncTemp) {
        files::WriteTempBeside(_file, text, error,
                               _crashAt == FlushStep::WriteTemp ? text.size() / 2 : text.size());
        return WriteOutcome::Of(Kind::Stopped);
    }
    auto temp = files::WriteTempBeside(_file, text, error);
    if (!temp && files::LastWriteFoundTheDiskFull() && !onMainThread)
        return WriteOutcome::Of(Kind::DiskFull, error);
    if (!temp && files::LastWriteFoundTheDiskFull() && _makeRoom && _makeRoom()) {
        log::Warning("Preference store: the disk is full; the log gave up its space for the save");
        temp = files::WriteTempBeside(_file, text, error);
    }
    if (!temp)
        return WriteOutcome::Of(Kind::Failed, error);

    if (_crashAt == FlushStep::KeepBackup)
        return WriteOutcome::Of(Kind::Stopped);
    KeepBackup();

    if (_crashAt == FlushStep::RenameTemp)
        return WriteOutcome::Of(Kind::Stopped);
    fs::rename(*temp, _file, ec);
    if (ec) {
        std::string problem = "cannot replace " + _file.string() + ": " + ec.message();
        fs::remove(*temp, ec);
        return WriteOutcome::Of(Kind::Failed, problem);
    }
    files::SyncFolder(folder);
    RemoveLeftovers();
    return WriteOutcome::Of(Kind::Written);
}

void PreferenceStore::SayItWorksAgain() {
    if (_failing) {
        _failing = false;
        log::Info("Preference store: progress is saved again ({0})", _file.string());
    }
}

void PreferenceStore::Succeeded() {
    SayItWorksAgain();
    if (_onWritten)
        _onWritten(); // the files are in place (after a background write: told here, on the main thread)
}

bool PreferenceStore::Flush() {
    WaitForWrites();
    DeliverWrites();
    std::string text;
    if (std::optional<bool> done = TextToSave(text))
        return *done;
    WriteOutcome outcome = WriteText(text, true);
    if (outcome.kind == WriteOutcome::Kind::Stopped)
        return false;
    if (outcome.kind != WriteOutcome::Kind::Written)
        return Failed(outcome.problem);
    _dirty = false;
    Succeeded();
    return true;
}

void PreferenceStore::WriteInBackground(bool on) {
    if (!on || !BackgroundWriter::Available()) {
        WaitForWrites();
        DeliverWrites();
        _writer.reset();
    } else if (!_writer) {
        _writer = std::make_unique<BackgroundWriter>();
    }
}

bool PreferenceStore::FlushSoon() {
    if (!_writer)
        return Flush();
    DeliverWrites();
    std::string text;
    if (std::optional<bool> done = TextToSave(text))
        return *done;
    _dirty = false; // a change from now on is dirty again; a failed write makes it so as well
    // the writer touches only the files and the backup warning, which no main-thread step reads while
    // a write may run (Flush waits for it first)
    _writer->Post([this, text = std::move(text)] { return WriteText(text, false); });
    return true;
}

// The writes are whole snapshots, taken in order: a write that landed after one that failed holds
// everything the failed one had, so only a failure that nothing landed after leaves the values unflushed.
// The files are said to be in place once, for the batch.
void PreferenceStore::DeliverWrites() {
    if (!_writer)
        return;
    using Kind = WriteOutcome::Kind;
    bool landed = false;
    Kind last = Kind::Written; // or how the last write that nothing landed after ended
    for (const WriteOutcome& outcome : _writer->TakeResults()) {
        if (outcome.kind == Kind::Written) {
            SayItWorksAgain();
            landed = true;
            last = Kind::Written;
            continue;
        }
        last = outcome.kind;
        if (outcome.kind == Kind::Failed)
            Failed(outcome.problem);
    }
    if (last != Kind::Written)
        _dirty = true; // the values on disk are not these: the next flush tries again
    // a full disk is tried again here, where the log may give up its space; that flush tells _onWritten
    bool retried = last == Kind::DiskFull && Flush();
    if (landed && !retried && _onWritten)
        _onWritten();
}

void PreferenceStore::WaitForWrites() {
    if (_writer)
        _writer->WaitIdle();
}

} // namespace engine::platform

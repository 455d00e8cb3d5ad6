#include "engine/platform/PreferenceStore.h"

#include "engine/assets/JsonText.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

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

void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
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
    fs::path aside = path;
    aside += ".corrupt-" + Timestamp();
    std::error_code ec;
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

bool PreferenceStore::WriteTemp(const std::string& text) {
    const fs::path tmp = TempPath();
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log::Error("Preference store: cannot write {0}: {1}", tmp.string(), std::strerror(errno));
        return false;
    }
    size_t length = text.size();
    if (_crashAt == FlushStep::WriteTemp)
        length /= 2; // a crash halfway through the write
    size_t done = 0;
    while (done < length) {
        ssize_t n = ::write(fd, text.data() + done, length - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            log::Error("Preference store: writing {0} failed: {1}", tmp.string(), std::strerror(errno));
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += size_t(n);
    }
    if (_crashAt == FlushStep::WriteTemp || _crashAt == FlushStep::SyncTemp) {
        ::close(fd);
        return false;
    }
    if (::fsync(fd) != 0) {
        log::Error("Preference store: syncing {0} failed: {1}", tmp.string(), std::strerror(errno));
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    ::close(fd);
    return true;
}

bool PreferenceStore::Flush() {
    if (!_dirty)
        return true;
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : _values)
        object[key] = value;
    // invalid UTF-8 in a value must not throw: it is replaced, the rest is kept
    std::string text = object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > MaxFileBytes) {
        // a file over the cap would be refused (and set aside) at the next start, losing everything in it
        log::Error("Preference store: not writing {0}: {1} bytes is over the {2} byte limit; the previous "
                   "file is kept",
                   _file.string(), text.size(), MaxFileBytes);
        return false;
    }

    std::error_code ec;
    fs::path folder = _file.parent_path();
    if (!folder.empty())
        fs::create_directories(folder, ec);
    if (!WriteTemp(text))
        return false;

    if (_crashAt == FlushStep::KeepBackup)
        return false;
    std::string problem;
    if (ReadFile(_file, problem)) {
        // the current file is good: it becomes the backup now that the new text is safely on disk
        fs::rename(_file, BackupPath(), ec);
        if (ec) {
            log::Error("Preference store: cannot keep {0} as backup: {1}", _file.string(), ec.message());
            return false;
        }
    } else if (!problem.empty()) {
        KeepAside(_file, problem); // a bad main file never replaces a good backup
    }

    if (_crashAt == FlushStep::RenameTemp)
        return false;
    fs::rename(TempPath(), _file, ec);
    if (ec) {
        log::Error("Preference store: cannot replace {0}: {1}", _file.string(), ec.message());
        return false;
    }
    SyncFolder(folder);
    _dirty = false;
    return true;
}

} // namespace engine::platform

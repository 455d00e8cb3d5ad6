/*
 * Appends each event to the log, opening and closing the file every time. _size follows the file's
 * length in memory, so Initialize() must read it before the first Send() for the cap to count
 * earlier runs. Errors end in Fail(), whose flag makes later Send() calls return at once.
 */
#include "game/Integrations/LocalEventLog.h"

#include "engine/core/Log.h"

#include <cstdio>
#include <memory>
#include <system_error>

namespace game::Integrations {

LocalEventLog::LocalEventLog(std::filesystem::path file, uintmax_t maxBytes)
    : _file(std::move(file)), _maxBytes(maxBytes) {}

void LocalEventLog::Initialize() {
    std::error_code ec;
    // A missing or unreadable file counts as empty; opening in append mode creates it.
    _size = std::filesystem::is_regular_file(_file, ec) ? std::filesystem::file_size(_file, ec) : 0;
    if (ec)
        _size = 0;
}

void LocalEventLog::Fail(const std::string& what) {
    if (!_failed)
        engine::log::Warning("Analytics log {0}: {1}; no more events are written this run", _file.string(),
                             what);
    _failed = true;
}

void LocalEventLog::Send(const std::string& kind, const nlohmann::ordered_json& fields, double time) {
    if (_failed)
        return;
    nlohmann::ordered_json line;
    line["time"] = time;
    line["kind"] = kind;
    line["fields"] = fields;
    const std::string text = line.dump() + "\n";
    // With the default cap of 262144, a 262000-byte file and a 200-byte line make 262200, so the
    // file moves first. An empty log is not moved, so a single line over the cap is still written.
    if (_size > 0 && _size + text.size() > _maxBytes) {
        std::error_code ec;
        std::filesystem::path older = _file;
        older += ".1";
        std::filesystem::rename(_file, older, ec);
        if (ec) {
            Fail("cannot move the full log aside (" + ec.message() + ")");
            return;
        }
        _size = 0;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(_file.string().c_str(), "ab"), &std::fclose);
    if (!f) {
        Fail("cannot open it for writing");
        return;
    }
    // Flushing brings buffered write errors out here, before the bytes are counted.
    if (std::fwrite(text.data(), 1, text.size(), f.get()) != text.size() || std::fflush(f.get()) != 0) {
        Fail("a write failed");
        return;
    }
    _size += text.size();
}

} // namespace game::Integrations

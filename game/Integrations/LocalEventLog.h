#pragma once
// The analytics backend the game ships with: a local event log, one JSON object per line
// ({"time": ..., "kind": ..., "fields": {...}}) in `analytics.jsonl` of the save folder. Nothing is ever
// sent anywhere. The file is capped: a line that would take it past MaxBytes first moves it to
// `analytics.jsonl.1` (replacing the older generation), so the log takes at most twice the cap. A failed
// write is logged once and the log stops, so a full disk never costs more than the events.
#include "game/Integrations/IAnalyticsBackend.h"

#include <cstdint>
#include <filesystem>

namespace game::Integrations {

class LocalEventLog : public IAnalyticsBackend {
public:
    static constexpr uintmax_t DefaultMaxBytes = 256 * 1024;
    static constexpr const char* FileName = "analytics.jsonl";

    explicit LocalEventLog(std::filesystem::path file, uintmax_t maxBytes = DefaultMaxBytes);

    const char* Name() const override { return "local event log"; }
    void Initialize() override;
    void Send(const std::string& kind, const nlohmann::ordered_json& fields, double time) override;

    const std::filesystem::path& File() const { return _file; }
    bool Failed() const { return _failed; }

private:
    void Fail(const std::string& what);

    std::filesystem::path _file;
    uintmax_t _maxBytes;
    uintmax_t _size = 0;
    bool _failed = false;
};

} // namespace game::Integrations

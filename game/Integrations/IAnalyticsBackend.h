#pragma once
// Where analytics events go: our own small interface, so the game never depends on a vendor's SDK.
// `fields` keep their order; `time` is the event's clock reading in seconds (wall time in a window, game
// time in headless runs, so a seeded self-play sends the same events every time).
#include <nlohmann/json.hpp>

#include <string>

namespace game::Integrations {

class IAnalyticsBackend {
public:
    virtual ~IAnalyticsBackend() = default;
    virtual const char* Name() const = 0;
    virtual void Initialize() = 0;
    virtual void Send(const std::string& kind, const nlohmann::ordered_json& fields, double time) = 0;
};

// Analytics switched off (--analytics off): every event is dropped, nothing is written.
class NoAnalyticsBackend : public IAnalyticsBackend {
public:
    const char* Name() const override { return "none"; }
    void Initialize() override {}
    void Send(const std::string&, const nlohmann::ordered_json&, double) override {}
};

} // namespace game::Integrations

#pragma once
// Where the analytics events go (--analytics on|off) and which clock stamps them. The start-up keeps one
// among the world's systems; the scene's composition reads it when it builds the analytics service.
#include <filesystem>
#include <optional>
#include <string_view>

namespace game::Integrations {

struct AnalyticsChoice {
    bool enabled = true;
    std::filesystem::path folder; // the save folder: analytics.jsonl goes there (empty: nothing written)
    bool gameClock = false;       // stamp events with game time (headless runs) rather than wall time

    static std::optional<bool> Parse(std::string_view name) {
        if (name == "on")
            return true;
        if (name == "off")
            return false;
        return std::nullopt;
    }
};

} // namespace game::Integrations

#pragma once
// Which ad network the ads facade talks to (--ads test|none). The start-up keeps one among the world's
// systems; the scene's composition reads it when it builds the facade.
#include <optional>
#include <string_view>

namespace game::Integrations {

enum class AdNetworkKind { Test, None };

struct AdNetworkChoice {
    AdNetworkKind kind = AdNetworkKind::Test;

    static std::optional<AdNetworkKind> Parse(std::string_view name) {
        if (name == "test")
            return AdNetworkKind::Test;
        if (name == "none")
            return AdNetworkKind::None;
        return std::nullopt;
    }
};

} // namespace game::Integrations

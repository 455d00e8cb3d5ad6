#pragma once
// The one way outside text becomes JSON: capped in size and nesting depth before the parser sees it,
// and never throwing. Every loader (data assets, the preference store, the save record) goes through it.
#include "engine/assets/AssetError.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::assets {

struct JsonLimits {
    size_t maxBytes = 4 * 1024 * 1024;
    int maxDepth = 64;
};

// Nesting depth of arrays and objects, counted outside strings; stops counting past `limit`.
int JsonNestingDepth(std::string_view text, int limit);

// Parses `text` (named `file` in errors). On failure returns nullopt and fills `error`.
std::optional<nlohmann::json> ParseJson(std::string_view text, const std::string& file, AssetError& error,
                                        const JsonLimits& limits = {});

// Reads a whole file, refusing it when larger than `maxBytes` (checked before reading).
std::optional<std::string> ReadTextFile(const std::filesystem::path& path, size_t maxBytes,
                                        AssetError& error);

std::optional<nlohmann::json> LoadJsonFile(const std::filesystem::path& path, AssetError& error,
                                           const JsonLimits& limits = {});

} // namespace engine::assets

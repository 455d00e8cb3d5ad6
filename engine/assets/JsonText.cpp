/*
 * Reads outside text into memory and parses it, reporting each refusal through an AssetError and
 * an empty optional. LoadJsonFile chains the two steps: ReadTextFile enforces the byte cap on the
 * file, then ParseJson applies the size and depth limits before nlohmann sees the text. ParseJson
 * repeats the size test because it can also be called directly with text from elsewhere.
 */
#include "engine/assets/JsonText.h"

#include <fmt/format.h>

#include <fstream>
#include <system_error>

namespace engine::assets {

// A single pass with no recursion, so hostile nesting costs no stack here. It does not check that
// brackets match, which is left to the parser. For example [{"a":"]"}] gives 2, because the
// bracket inside the string is skipped.
int JsonNestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) {
                deepest = depth;
                // With a limit of 64 the scan stops at the 65th open level and returns 65, which
                // is enough for the caller's comparison.
                if (deepest > limit)
                    return deepest;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

std::optional<nlohmann::json> ParseJson(std::string_view text, const std::string& file, AssetError& error,
                                        const JsonLimits& limits) {
    if (text.size() > limits.maxBytes) {
        error = {file, "", fmt::format("at most {} bytes of JSON (got {})", limits.maxBytes, text.size())};
        return std::nullopt;
    }
    if (JsonNestingDepth(text, limits.maxDepth) > limits.maxDepth) {
        error = {file, "", fmt::format("JSON nested at most {} levels deep", limits.maxDepth)};
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        error = {file, "", fmt::format("valid JSON ({})", e.what())};
    } catch (const std::exception& e) {
        error = {file, "", fmt::format("valid JSON ({})", e.what())};
    }
    return std::nullopt;
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& path, size_t maxBytes,
                                        AssetError& error) {
    const std::string file = path.string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = {file, "", "an existing regular file"};
        return std::nullopt;
    }
    auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = {file, "", "a readable file (" + ec.message() + ")"};
        return std::nullopt;
    }
    if (size > maxBytes) {
        error = {file, "", fmt::format("a file of at most {} bytes (got {})", maxBytes, size)};
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = {file, "", "a readable file"};
        return std::nullopt;
    }
    // read in chunks: the file may have changed since it was measured, and the cap must still hold
    std::string text;
    char chunk[64 * 1024];
    // A short last read sets the stream's fail state but still delivers bytes, so gcount decides
    // whether there is more to append. A file of 100000 bytes arrives as 65536 and then 34464.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, size_t(in.gcount()));
        if (text.size() > maxBytes) {
            error = {file, "", fmt::format("a file of at most {} bytes", maxBytes)};
            return std::nullopt;
        }
    }
    return text;
}

std::optional<nlohmann::json> LoadJsonFile(const std::filesystem::path& path, AssetError& error,
                                           const JsonLimits& limits) {
    auto text = ReadTextFile(path, limits.maxBytes, error);
    if (!text)
        return std::nullopt;
    return ParseJson(*text, path.string(), error, limits);
}

} // namespace engine::assets

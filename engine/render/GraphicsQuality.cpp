/*
 * Holds the fixed tables and text rules behind the quality levels: the settings of each, its name,
 * the parsing of a choice, and the level suggested by a driver's renderer text. Nothing here keeps
 * state.
 */
#include "engine/render/GraphicsQuality.h"

#include <algorithm>
#include <cctype>

namespace engine::render {

// The values fill QualityProfile by position, so reordering its fields means reordering these
// lists.
QualityProfile ProfileOf(QualityLevel level) {
    switch (level) {
    case QualityLevel::Low:
        return {1, 512, 0.7f, false, 0.5f, false};
    case QualityLevel::Medium:
        return {1, 1024, 1.0f, true, 0.75f, false};
    case QualityLevel::High:
        break;
    }
    // smoothShadows is left out and keeps its default of true.
    return {4, 1024, 1.0f, true, 1.0f};
}

const char* NameOf(QualityLevel level) {
    switch (level) {
    case QualityLevel::Low:
        return "low";
    case QualityLevel::Medium:
        return "medium";
    case QualityLevel::High:
        break;
    }
    return "high";
}

// The match is exact and case-sensitive: "low" gives a fixed level, "Low" gives nothing. An empty
// QualityChoice stands for auto.
std::optional<QualityChoice> ParseQualityChoice(std::string_view text) {
    if (text == "auto")
        return QualityChoice{};
    for (QualityLevel l : {QualityLevel::Low, QualityLevel::Medium, QualityLevel::High})
        if (text == NameOf(l))
            return QualityChoice{l};
    return std::nullopt;
}

bool IsSoftwareRenderer(std::string_view glRenderer) {
    std::string lower(glRenderer);
    // Taking unsigned char matters, since tolower is undefined for negative char values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (const char* software : {"llvmpipe", "softpipe", "swiftshader", "software"})
        if (lower.find(software) != std::string::npos)
            return true;
    return false;
}

QualityLevel StartLevelFor(std::string_view glRenderer) {
    return IsSoftwareRenderer(glRenderer) ? QualityLevel::Medium : QualityLevel::High;
}

} // namespace engine::render

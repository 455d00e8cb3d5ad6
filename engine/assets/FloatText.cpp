#include "engine/assets/FloatText.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace engine::assets {

std::string FloatToJson(float value) {
    if (!std::isfinite(value))
        return "0";
    return fmt::format("{}", value); // fmt's default float format is the shortest round trip
}

nlohmann::json FloatJson(float value) {
    // the double nearest the float's shortest text: its own shortest text is that same text
    std::string text = FloatToJson(value);
    double d = 0;
    std::from_chars(text.data(), text.data() + text.size(), d); // locale-independent, unlike strtod
    return nlohmann::json(d);
}

} // namespace engine::assets

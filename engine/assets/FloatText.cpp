/*
 * Gives a float its shortest decimal text and re-reads that text as a double, so a JSON number
 * carries the short digits instead of the widened bits. Dump then walks a JSON tree recursively,
 * printing floats through fmt and leaving strings, integers, booleans and null to nlohmann's
 * printer. Both halves have to format with the same fmt "{}", or the text would not come back
 * unchanged.
 */
#include "engine/assets/FloatText.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>

namespace engine::assets {
namespace {

// A template because json and ordered_json are separate types. Members follow the container's own
// order: sorted by key for json, insertion order for ordered_json.
template <class J>
void Dump(const J& v, std::string& out) {
    switch (v.type()) {
    case J::value_t::object: {
        out += '{';
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!first)
                out += ',';
            first = false;
            // The key is wrapped in a JSON string so that its quotes, backslashes and control
            // characters come out escaped.
            out += J(it.key()).dump(-1, ' ', false, J::error_handler_t::replace);
            out += ':';
            Dump(it.value(), out);
        }
        out += '}';
        break;
    }
    case J::value_t::array: {
        out += '[';
        bool first = true;
        for (const auto& item : v) {
            if (!first)
                out += ',';
            first = false;
            Dump(item, out);
        }
        out += ']';
        break;
    }
    case J::value_t::number_float: {
        double d = v.template get<double>();
        // fmt's shortest double text; for FloatJson's doubles it is the float's own shortest text
        out += std::isfinite(d) ? fmt::format("{}", d) : std::string("0");
        break;
    }
    default:
        out += v.dump(-1, ' ', false, J::error_handler_t::replace);
        break;
    }
}

} // namespace

std::string FloatToJson(float value) {
    if (!std::isfinite(value))
        return "0";
    return fmt::format("{}", value); // fmt's default float format is the shortest round trip
}

double ParseDecimalStream(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic()); // locale-independent, unlike strtod
    double d = 0;
    in >> d;
    return in.fail() ? 0 : d;
}

double ParseDecimal(const std::string& text) {
#if defined(__cpp_lib_to_chars)
    double d = 0;
    // On text it cannot read, or a value out of range, from_chars leaves d untouched, so the
    // result stays 0.
    std::from_chars(text.data(), text.data() + text.size(), d);
    return d;
#else
    return ParseDecimalStream(text); // C++ libraries without the floating-point from_chars (the page's)
#endif
}

nlohmann::json FloatJson(float value) {
    return nlohmann::json(ParseDecimal(FloatToJson(value)));
}

std::string DumpJson(const nlohmann::json& value) {
    std::string out;
    Dump(value, out);
    return out;
}

std::string DumpJson(const nlohmann::ordered_json& value) {
    std::string out;
    Dump(value, out);
    return out;
}

} // namespace engine::assets

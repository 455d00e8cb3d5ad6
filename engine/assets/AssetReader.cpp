/*
 * Turns JSON nodes into typed values and gathers the problems in one error list. A root reader
 * creates that list, and each nested reader made by Child shares it while carrying its own value
 * and path, so errors found deep in a record show up at the root. Lookups go through Find,
 * conversions through the ReadLeaf overloads, which write their output only on success. The free
 * functions at the end parse or load text and either append to a caller's error list or return a
 * single message.
 */
#include "engine/assets/AssetReader.h"

#include "engine/assets/JsonText.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace engine::assets {
namespace {

const char* TypeName(const nlohmann::json& v) {
    switch (v.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return "a boolean";
    case nlohmann::json::value_t::string:
        return "a string";
    case nlohmann::json::value_t::array:
        return "an array";
    case nlohmann::json::value_t::object:
        return "an object";
    case nlohmann::json::value_t::discarded:
        return "nothing";
    default:
        return "a number";
    }
}

// Converts without wrapping or truncating, and leaves `out` alone on failure. Unsigned values are
// compared as uint64_t first, because one above the int64_t maximum would turn negative in the
// signed branch.
template <class I>
bool ToInteger(const nlohmann::json& v, I& out) {
    if (v.is_number_integer()) {
        if (v.is_number_unsigned()) {
            auto u = v.get<uint64_t>();
            if (u > uint64_t(std::numeric_limits<I>::max()))
                return false;
            out = I(u);
            return true;
        }
        auto i = v.get<int64_t>();
        if (i < int64_t(std::numeric_limits<I>::min()) || i > int64_t(std::numeric_limits<I>::max()))
            return false;
        out = I(i);
        return true;
    }
    if (v.is_number_float()) { // 3.0 is an integer written as a float token
        double d = v.get<double>();
        // The upper bound is written as -min because the int64_t maximum has no exact double,
        // while 2^63 does. For a 32-bit int the limit is 2147483648, so 2147483647.0 passes and
        // 2147483648.0 does not.
        if (!std::isfinite(d) || d != std::floor(d) || d < double(std::numeric_limits<I>::min()) ||
            d >= -double(std::numeric_limits<I>::min()))
            return false;
        out = I(d);
        return true;
    }
    return false;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// Only a pointer to `value` is kept, so the JSON must outlive this reader and its children.
AssetReader::AssetReader(const nlohmann::json& value, std::string file, Null null)
    : _state(std::make_shared<State>(State{std::move(file), {}, null})), _value(&value) {}

// Under "Levels[3]", the field "Bots" becomes "Levels[3].Bots"; at the root, the field name stands
// alone.
std::string AssetReader::Path(std::string_view field) const {
    if (_path.empty())
        return std::string(field);
    if (field.empty())
        return _path;
    return _path + "." + std::string(field);
}

// A value that is not an object has no fields, which is what lets a reader over `_null` work:
// lookups on it simply find nothing.
const nlohmann::json* AssetReader::Find(std::string_view name) const {
    if (!_value->is_object())
        return nullptr;
    auto it = _value->find(name);
    // Under Null::IsAValue a null is returned like other values, so the typed read that follows
    // reports it instead of taking the default.
    if (it == _value->end() || (it->is_null() && _state->null == Null::IsMissing))
        return nullptr;
    return &*it;
}

bool AssetReader::Has(std::string_view name) const {
    return Find(name) != nullptr;
}

void AssetReader::Error(std::string_view field, std::string expected) {
    ErrorAt(Path(field), std::move(expected));
}

void AssetReader::ErrorAt(const std::string& path, std::string expected) {
    _state->errors.push_back({_state->file, path, std::move(expected)});
}

std::string AssetReader::Message() const {
    std::string text;
    for (const AssetError& e : _state->errors) {
        if (!text.empty())
            text += '\n';
        text += e.Message();
    }
    return text;
}

std::string AssetReader::RangeText(double min, double max) {
    return fmt::format("a number in {}..{}", min, max);
}

AssetReader AssetReader::Object(std::string_view name, bool required) {
    const nlohmann::json* v = Find(name);
    if (!v) {
        if (required)
            Error(name, "an object (required field is missing)");
        return Child(_null, Path(name));
    }
    if (!v->is_object()) {
        Error(name, std::string("an object, not ") + TypeName(*v));
        return Child(_null, Path(name));
    }
    return Child(*v, Path(name));
}

// Elements are not type-checked here; that is left to `each`, which may be empty when only the
// count is wanted. The count includes elements whose reading recorded errors.
size_t AssetReader::Array(std::string_view name, const std::function<void(AssetReader&, size_t)>& each,
                          bool required) {
    const nlohmann::json* v = Find(name);
    if (!v) {
        if (required)
            Error(name, "an array (required field is missing)");
        return 0;
    }
    if (!v->is_array()) {
        Error(name, std::string("an array, not ") + TypeName(*v));
        return 0;
    }
    std::string base = Path(name);
    for (size_t i = 0; i < v->size(); ++i) {
        AssetReader item = Child((*v)[i], base + "[" + std::to_string(i) + "]");
        if (each)
            each(item, i);
    }
    return v->size();
}

bool AssetReader::ReadLeaf(const nlohmann::json& v, const std::string& path, bool& out) {
    if (!v.is_boolean()) {
        ErrorAt(path, std::string("true or false, not ") + TypeName(v));
        return false;
    }
    out = v.get<bool>();
    return true;
}

bool AssetReader::ReadLeaf(const nlohmann::json& v, const std::string& path, int& out) {
    if (!ToInteger(v, out)) {
        // A numeric token can still fail, as 2.5 or 3000000000 would, so the message then names
        // the range instead of the type.
        ErrorAt(path, v.is_number() ? "a whole number in the 32-bit range"
                                    : std::string("a whole number, not ") + TypeName(v));
        return false;
    }
    return true;
}

bool AssetReader::ReadLeaf(const nlohmann::json& v, const std::string& path, int64_t& out) {
    if (!ToInteger(v, out)) {
        ErrorAt(path, v.is_number() ? "a whole number in the 64-bit range"
                                    : std::string("a whole number, not ") + TypeName(v));
        return false;
    }
    return true;
}

bool AssetReader::ReadLeaf(const nlohmann::json& v, const std::string& path, double& out) {
    if (!v.is_number()) {
        ErrorAt(path, std::string("a number, not ") + TypeName(v));
        return false;
    }
    out = v.get<double>();
    return true;
}

bool AssetReader::ReadLeaf(const nlohmann::json& v, const std::string& path, float& out) {
    // A double target selects the double overload, which does the type check and reports its own
    // error.
    double d = 0;
    if (!ReadLeaf(v, path, d))
        return false;
    // The comparison is negated so that NaN fails too. A value such as 1e39 is refused here,
    // before the narrowing below.
    if (!(std::fabs(d) <= double(std::numeric_limits<float>::max()))) {
        ErrorAt(path, "a number in the float range");
        return false;
    }
    out = float(d);
    return true;
}

bool AssetReader::ReadLeaf(const nlohmann::json& v, const std::string& path, std::string& out) {
    if (!v.is_string()) {
        ErrorAt(path, std::string("a string, not ") + TypeName(v));
        return false;
    }
    out = v.get<std::string>();
    return true;
}

bool AssetReader::ReadLeaf(const nlohmann::json& v, const std::string& path, Vec2& out) {
    if (!v.is_object()) {
        ErrorAt(path, std::string("an object {\"x\", \"y\"}, not ") + TypeName(v));
        return false;
    }
    AssetReader r = Child(v, path);
    // The list is shared and may already hold errors from elsewhere, so only growth during this
    // read counts as failure.
    size_t before = _state->errors.size();
    // Components go into a copy, so a good x beside a bad y never reaches `out`.
    Vec2 read = out;
    r.Require("x", read.x);
    r.Require("y", read.y);
    if (_state->errors.size() != before)
        return false;
    out = read;
    return true;
}

bool AssetReader::ReadLeaf(const nlohmann::json& v, const std::string& path, Vec3& out) {
    if (!v.is_object()) {
        ErrorAt(path, std::string("an object {\"x\", \"y\", \"z\"}, not ") + TypeName(v));
        return false;
    }
    AssetReader r = Child(v, path);
    size_t before = _state->errors.size();
    Vec3 read = out;
    // All three are read before the check, so one pass reports each bad component.
    r.Require("x", read.x);
    r.Require("y", read.y);
    r.Require("z", read.z);
    if (_state->errors.size() != before)
        return false;
    out = read;
    return true;
}

// Accepts hex text or an object of channels in 0..1, and assigns `out` only when the whole colour
// is valid.
bool AssetReader::ReadLeaf(const nlohmann::json& v, const std::string& path, Color& out) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        bool shape = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        // Alpha starts at 255, so the six-digit form is opaque: "#ff8000" gives 255, 128, 0, 255.
        unsigned channels[4] = {0, 0, 0, 255};
        // The length check makes the digits come in pairs, so s[i + 1] stays inside the string; a
        // bad digit clears `shape` and ends the loop.
        for (size_t i = 1; shape && i < s.size(); i += 2) {
            int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
            if (hi < 0 || lo < 0)
                shape = false;
            else
                channels[(i - 1) / 2] = unsigned(hi * 16 + lo);
        }
        if (!shape) {
            ErrorAt(path, "a colour \"#rrggbb\" or \"#rrggbbaa\"");
            return false;
        }
        out = Color(channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f);
        return true;
    }
    if (!v.is_object()) {
        ErrorAt(path,
                std::string("a colour (\"#rrggbb\" or {\"r\", \"g\", \"b\", \"a\"}), not ") + TypeName(v));
        return false;
    }
    AssetReader r = Child(v, path);
    size_t before = _state->errors.size();
    Color read;
    r.Range("r", read.r, 0.0f, 1.0f);
    r.Range("g", read.g, 0.0f, 1.0f);
    r.Range("b", read.b, 0.0f, 1.0f);
    // The extra argument is a fallback, which makes alpha optional and opaque by default, while r,
    // g and b are required.
    r.Range("a", read.a, 0.0f, 1.0f, 1.0f);
    if (_state->errors.size() != before)
        return false;
    out = read;
    return true;
}

void ReadAsset(AssetReader& r, AnimationCurve& curve) {
    std::vector<Keyframe> keys;
    bool ok = true;
    r.Array(
        "Keys",
        [&](AssetReader& k, size_t) {
            Keyframe key;
            // The read stands left of `&& ok`, so it still runs after an earlier failure and its
            // error is recorded as well.
            ok = k.Require("Time", key.time) && ok;
            ok = k.Require("Value", key.value) && ok;
            ok = k.Field("InTangent", key.inTangent, 0.0f) && ok;
            ok = k.Field("OutTangent", key.outTangent, 0.0f) && ok;
            keys.push_back(key);
        },
        true);
    // One unreadable key leaves the curve as it was. Keys may come in any order, since the
    // constructor sorts them.
    if (ok)
        curve = AnimationCurve(std::move(keys));
}

// Adds exactly one error on failure and leaves `out` untouched; ParseAssetObject relies on that
// error being there.
bool ParseAssetText(std::string_view text, const std::string& file, nlohmann::json& out,
                    std::vector<AssetError>& errors) {
    AssetError error;
    auto json = ParseJson(text, file, error);
    if (!json) {
        errors.push_back(error);
        return false;
    }
    out = std::move(*json);
    return true;
}

bool ReadAssetFileText(const std::string& path, std::string& text, std::vector<AssetError>& errors) {
    AssetError error;
    // The size cap is the JSON parser's default limit, applied already when the file is read.
    auto read = ReadTextFile(path, JsonLimits{}.maxBytes, error);
    if (!read) {
        errors.push_back(error);
        return false;
    }
    text = std::move(*read);
    return true;
}

std::optional<std::string> ParseAssetObject(std::string_view text, const std::string& file,
                                            const std::string& expected, nlohmann::json& json) {
    std::vector<AssetError> errors;
    if (!ParseAssetText(text, file, json, errors))
        return errors.front().Message();
    // `json` has been filled by this point, even when its top is not an object and a message is
    // returned.
    if (json.is_object())
        return std::nullopt;
    // A short-lived reader is used just to format the message; the empty field leaves only the
    // file and the expectation.
    AssetReader reader(json, file);
    reader.Error("", expected);
    return reader.Message();
}

std::optional<std::string> ReadAssetFile(const std::string& path, std::string& text) {
    std::vector<AssetError> errors;
    if (!ReadAssetFileText(path, text, errors))
        return errors.empty() ? path + ": cannot be read" : errors.front().Message();
    return std::nullopt;
}

} // namespace engine::assets

#pragma once
// Reads a JSON value into a typed record, collecting every problem as an AssetError that names the file,
// the field path ("Levels[3].Bots[0].AmountToSpawn") and what was expected. Unknown keys are ignored;
// integer and float tokens are both accepted for numbers. Never throws.
//
//   void ReadAsset(AssetReader& r, MovementSettings& s) {       // found by argument-dependent lookup
//       r.Field("MaxSpeed", s.MaxSpeed, 12.0f);                  // optional, default when missing
//       r.Require("InputSpeedFunction", s.InputSpeedFunction);   // missing -> error
//       r.Range("Jumps", s.Jumps, 0, 5);                         // required and within 0..5
//   }
//   r.Field("Movement", settings.Movement);   // nested record: its own ReadAsset, path "Movement.MaxSpeed"
//   r.Field("Levels", settings.Levels);       // std::vector<T>: "Levels[3]..."
//
// Supported leaf types: bool, int, int64_t, float, double, std::string, Vec2, Vec3 ({"x","y","z"}),
// Color ("#rrggbb", "#rrggbbaa" or {"r","g","b","a"}), AnimationCurve, std::vector of any of these,
// and any type with a ReadAsset(AssetReader&, T&) overload.
#include "engine/assets/AnimationCurve.h"
#include "engine/assets/AssetError.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine::assets {

class AssetReader;
void ReadAsset(AssetReader& r, AnimationCurve& curve);

class AssetReader {
public:
    // How a key whose value is null reads: as missing (data assets), or as a value like any other, which
    // then is of the wrong type for every field (the save record, where a null means a damaged text).
    enum class Null { IsMissing, IsAValue };

    AssetReader(const nlohmann::json& value, std::string file, Null null = Null::IsMissing);

    const std::string& File() const { return _state->file; }
    const std::string& PathPrefix() const { return _path; }
    std::string Path(std::string_view field) const; // this reader's path joined with `field`
    const nlohmann::json& Value() const { return *_value; }
    bool IsObject() const { return _value->is_object(); }
    bool Has(std::string_view name) const;

    // Optional field: missing (or null, unless Null::IsAValue) -> `fallback`; wrong type -> error and
    // `fallback`.
    template <class T, class D>
    bool Field(std::string_view name, T& out, const D& fallback) {
        out = T(fallback);
        return Field(name, out);
    }
    // Optional field: missing keeps `out` as it is. A bad leaf value never reaches `out`; a record or a
    // list with bad parts keeps its defaults in those parts.
    template <class T>
    bool Field(std::string_view name, T& out) {
        const nlohmann::json* v = Find(name);
        if (!v)
            return true;
        return ReadNode(*v, Path(name), out);
    }
    template <class T>
    bool Require(std::string_view name, T& out) {
        if (!Find(name)) {
            Error(name, "a value (required field is missing)");
            return false;
        }
        return Field(name, out);
    }
    // Required number within [min, max].
    template <class T>
    bool Range(std::string_view name, T& out, std::type_identity_t<T> min, std::type_identity_t<T> max) {
        T read = out;
        if (!Require(name, read))
            return false;
        return CheckRange(name, read, min, max) && (out = read, true);
    }
    // Optional number within [min, max]; missing -> fallback.
    template <class T>
    bool Range(std::string_view name, T& out, std::type_identity_t<T> min, std::type_identity_t<T> max,
               std::type_identity_t<T> fallback) {
        T read = fallback;
        if (!Field(name, read))
            return (out = fallback, false);
        if (!CheckRange(name, read, min, max))
            return (out = fallback, false);
        out = read;
        return true;
    }

    // A nested object reader at `name`; a missing or mistyped one gives a reader over null (every optional
    // field reads its default, every required one reports). A missing required object is an error.
    AssetReader Object(std::string_view name, bool required = false);
    // Calls `each` with a reader at "name[i]" for every element; returns the element count.
    size_t Array(std::string_view name, const std::function<void(AssetReader&, size_t)>& each,
                 bool required = false);

    // Records a problem at `field` (relative to this reader; empty for the reader's own value).
    void Error(std::string_view field, std::string expected);
    bool Ok() const { return _state->errors.empty(); }
    const std::vector<AssetError>& Errors() const { return _state->errors; }
    std::string Message() const; // every error, one per line

    // Converts a single node (used by Field; public for records that read custom shapes).
    template <class T>
    bool ReadNode(const nlohmann::json& v, const std::string& path, T& out);

private:
    struct State {
        std::string file;
        std::vector<AssetError> errors;
        Null null = Null::IsMissing;
    };
    AssetReader(std::shared_ptr<State> state, const nlohmann::json* value, std::string path)
        : _state(std::move(state)), _value(value), _path(std::move(path)) {}
    AssetReader Child(const nlohmann::json& value, const std::string& path) const {
        return AssetReader(_state, &value, path);
    }
    const nlohmann::json* Find(std::string_view name) const;
    void ErrorAt(const std::string& path, std::string expected);
    template <class T>
    bool CheckRange(std::string_view name, const T& v, T min, T max);
    static std::string RangeText(double min, double max);

    bool ReadLeaf(const nlohmann::json& v, const std::string& path, bool& out);
    bool ReadLeaf(const nlohmann::json& v, const std::string& path, int& out);
    bool ReadLeaf(const nlohmann::json& v, const std::string& path, int64_t& out);
    bool ReadLeaf(const nlohmann::json& v, const std::string& path, float& out);
    bool ReadLeaf(const nlohmann::json& v, const std::string& path, double& out);
    bool ReadLeaf(const nlohmann::json& v, const std::string& path, std::string& out);
    bool ReadLeaf(const nlohmann::json& v, const std::string& path, Vec2& out);
    bool ReadLeaf(const nlohmann::json& v, const std::string& path, Vec3& out);
    bool ReadLeaf(const nlohmann::json& v, const std::string& path, Color& out);

    static inline const nlohmann::json _null{};
    std::shared_ptr<State> _state;
    const nlohmann::json* _value;
    std::string _path;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
bool AssetReader::ReadNode(const nlohmann::json& v, const std::string& path, T& out) {
    if constexpr (IsVector<T>::value) {
        if (!v.is_array()) {
            ErrorAt(path, "an array");
            return false;
        }
        T items;
        bool ok = true;
        for (size_t i = 0; i < v.size(); ++i) {
            typename T::value_type item{};
            ok = ReadNode(v[i], path + "[" + std::to_string(i) + "]", item) && ok;
            items.push_back(std::move(item));
        }
        out = std::move(items); // bad elements keep their defaults where they were bad
        return ok;
    } else if constexpr (requires(AssetReader & r, T & t) { ReadAsset(r, t); }) {
        if (!v.is_object()) {
            ErrorAt(path, "an object");
            return false;
        }
        size_t before = _state->errors.size();
        AssetReader child = Child(v, path);
        ReadAsset(child, out);
        return _state->errors.size() == before;
    } else {
        return ReadLeaf(v, path, out);
    }
}

template <class T>
bool AssetReader::CheckRange(std::string_view name, const T& v, T min, T max) {
    if (v < min || v > max) {
        Error(name, RangeText(double(min), double(max)));
        return false;
    }
    return true;
}

// Parses `text` (capped, see JsonText.h) and reads it into `out` with its ReadAsset overload. Errors are
// appended to `errors`; returns true when there were none. Never throws.
template <class T>
bool ReadAssetText(std::string_view text, const std::string& file, T& out, std::vector<AssetError>& errors);
template <class T>
bool LoadAsset(const std::string& path, T& out, std::vector<AssetError>& errors);

// Helpers the templates above share (not templates, so they live in the .cpp).
bool ParseAssetText(std::string_view text, const std::string& file, nlohmann::json& out,
                    std::vector<AssetError>& errors);
bool ReadAssetFileText(const std::string& path, std::string& text, std::vector<AssetError>& errors);

// The fronts of the game's hand-written loaders, which report one message. ParseAssetObject: nullopt with
// `json` filled when `text` is JSON with an object at the top, else the message (for a top that is not an
// object: "<file>: expected <expected>"). ReadAssetFile: nullopt with `text` filled, else why the file
// cannot be read.
std::optional<std::string> ParseAssetObject(std::string_view text, const std::string& file,
                                            const std::string& expected, nlohmann::json& json);
std::optional<std::string> ReadAssetFile(const std::string& path, std::string& text);

template <class T>
bool ReadAssetText(std::string_view text, const std::string& file, T& out, std::vector<AssetError>& errors) {
    nlohmann::json json;
    if (!ParseAssetText(text, file, json, errors))
        return false;
    AssetReader reader(json, file);
    try {
        reader.ReadNode(json, "", out);
    } catch (const std::exception& e) {
        reader.Error("", std::string("a readable asset (") + e.what() + ")");
    }
    errors.insert(errors.end(), reader.Errors().begin(), reader.Errors().end());
    return reader.Ok();
}

template <class T>
bool LoadAsset(const std::string& path, T& out, std::vector<AssetError>& errors) {
    std::string text;
    if (!ReadAssetFileText(path, text, errors))
        return false;
    return ReadAssetText(text, path, out, errors);
}

} // namespace engine::assets

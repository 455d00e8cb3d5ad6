/*
 * Loads the roulette's sector table from JSON and looks multipliers up in it. Entries are read
 * into a local list and moved to the caller's table only when the reader reports no error, so a
 * failed load changes nothing. The lookup depends on the descending order that the load enforces.
 */
#include "game/UI/RouletteModifierValues.h"

#include "engine/assets/AssetReader.h"

#include <fmt/format.h>

#include <filesystem>

namespace game::UI {

// With 45 -> 2 and 15 -> 3, a measure of 30 passes over 45 and returns 3. The comparison is
// strict: exactly 45 also gives 3. A measure of 10 has no entry below it and falls back to the
// first, 2.
int RouletteModifierValuesDictionary::GetClosestModifier(float angle) const {
    for (const RouletteModifierValue& value : Values)
        if (!(value.Angle >= angle))
            return value.Modifier;
    return Values.empty() ? 0 : Values.front().Modifier;
}

std::optional<std::string>
RouletteModifierValuesDictionary::LoadFromText(std::string_view text, const std::string& fileName,
                                               RouletteModifierValuesDictionary& out) {
    nlohmann::json json;
    if (auto error =
            engine::assets::ParseAssetObject(text, fileName, "an object with a list of Values", json))
        return error;
    engine::assets::AssetReader reader(json, fileName);
    std::vector<RouletteModifierValue> values;
    size_t count = reader.Array(
        "Values",
        [&](engine::assets::AssetReader& r, size_t i) {
            RouletteModifierValue value;
            if (!r.IsObject()) {
                r.Error("", "an object with Angle and Modifier");
            } else {
                r.Range("Angle", value.Angle, MinAngle, MaxAngle);
                r.Range("Modifier", value.Modifier, MinModifier, MaxModifier);
                // Negated "less than", so an angle equal to the previous one is rejected too.
                if (!values.empty() && !(value.Angle < values.back().Angle))
                    r.Error("Angle", fmt::format("an angle below the previous entry's {} (the entries are "
                                                 "listed by descending angle)",
                                                 values.back().Angle));
            }
            values.push_back(value);
        },
        true);
    // Added only when nothing else has failed, so an earlier error is not joined by a complaint
    // about an empty list.
    if (count == 0 && reader.Ok())
        reader.Error("Values", "at least one entry (the list is empty)");
    if (!reader.Ok())
        return reader.Message();
    out.Values = std::move(values);
    return std::nullopt;
}

std::optional<std::string>
RouletteModifierValuesDictionary::LoadFromFile(const std::string& path,
                                               RouletteModifierValuesDictionary& out) {
    std::string text;
    if (auto error = engine::assets::ReadAssetFile(path, text))
        return error;
    // Messages carry the bare file name, not the whole path.
    return LoadFromText(text, std::filesystem::path(path).filename().string(), out);
}

} // namespace game::UI

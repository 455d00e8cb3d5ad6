/*
 * Parses the effects table from JSON text and looks up its entries by name. LoadFromFile reads the
 * text and passes it to LoadFromText, which collects the entries in a local list, checks each one
 * and then the list as a whole, and moves it into the output only when the reader holds no error.
 */
#include "game/Core/FxContainer.h"

#include "engine/assets/AssetReader.h"

#include <algorithm>

namespace game::Core {

using engine::assets::AssetReader;

std::optional<std::string> FxContainer::LoadFromText(std::string_view text, const std::string& fileName,
                                                     const std::vector<std::string>& knownTemplates,
                                                     FxContainer& out) {
    nlohmann::json json;
    if (auto error = engine::assets::ParseAssetObject(text, fileName, "an object with a list Effect", json))
        return error;
    AssetReader reader(json, fileName);
    std::vector<EffectData> effects;
    reader.Array(
        "Effect",
        [&](AssetReader& entry, size_t) {
            EffectData data;
            if (!entry.IsObject()) {
                entry.Error("", "an object with Name and Prefab");
                return;
            }
            // The check for an empty name runs only once Require has succeeded, so a missing Name
            // does not get this message.
            if (entry.Require("Name", data.Name) && data.Name.empty())
                entry.Error("Name", "the name the game plays (it is empty)");
            if (entry.Require("Prefab", data.Prefab)) {
                // An empty template list switches the lookup off: "Fx/Other" then passes, but it
                // fails against a list holding only "Fx/MissileHit".
                const bool known = knownTemplates.empty() ||
                                   std::find(knownTemplates.begin(), knownTemplates.end(), data.Prefab) !=
                                       knownTemplates.end();
                if (data.Prefab.empty())
                    entry.Error("Prefab", "the name of an effect template (it is empty)");
                else if (!known) {
                    std::string names;
                    for (const auto& name : knownTemplates)
                        names += (names.empty() ? "" : ", ") + name;
                    entry.Error("Prefab",
                                "one of the effect templates " + names + " (got \"" + data.Prefab + "\")");
                }
            }
            // Added even after a field error, so that its Name still counts below: a MissileHit
            // entry with a bad Prefab is not reported as a missing entry too.
            effects.push_back(std::move(data));
        },
        true);
    // Needs the complete list, so it comes after the array; an empty list gives one error for each
    // required name.
    for (const char* name : RequiredNames)
        if (std::none_of(effects.begin(), effects.end(), [&](const EffectData& e) { return e.Name == name; }))
            reader.Error("Effect", std::string("an entry named ") + name + " (the game plays it)");
    if (!reader.Ok())
        return reader.Message();
    // Replaces the whole table, so pointers that Find returned from the old one are no longer
    // valid.
    out._effect = std::move(effects);
    return std::nullopt;
}

std::optional<std::string> FxContainer::LoadFromFile(const std::filesystem::path& path,
                                                     const std::vector<std::string>& knownTemplates,
                                                     FxContainer& out) {
    std::string text;
    if (auto error = engine::assets::ReadAssetFile(path.string(), text))
        return error;
    return LoadFromText(text, path.string(), knownTemplates, out);
}

const EffectData* FxContainer::Find(std::string_view name) const {
    // Scans in table order, which makes the first of two equal names win.
    for (const EffectData& e : _effect)
        if (e.Name == name)
            return &e;
    return nullptr;
}

} // namespace game::Core

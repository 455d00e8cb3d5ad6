/*
 * Turns JSON text into a checked list of names. Loading by path only fetches the text and then
 * goes through the same parsing, so both entry points apply the same rules. The caller's container
 * is written only after the checks have passed.
 */
#include "game/Bots/BotsNameContainer.h"

#include "engine/assets/AssetReader.h"

namespace game::Bots {

std::optional<std::string> BotsNameContainer::LoadFromText(std::string_view text, const std::string& fileName,
                                                           BotsNameContainer& out) {
    nlohmann::json json;
    if (auto error = engine::assets::ParseAssetObject(text, fileName, "an object with a list of names", json))
        return error;
    engine::assets::AssetReader reader(json, fileName);
    std::vector<std::string> names;
    if (reader.Require("Names", names)) {
        if (names.empty())
            reader.Error("Names", "at least one name (the list is empty)");
        // The loop goes on past an empty entry, naming each by its index: in ["Nova", ""] the
        // second one is reported as Names[1].
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i].empty())
                reader.Error("Names[" + std::to_string(i) + "]", "a non-empty name");
    }
    if (!reader.Ok())
        return reader.Message();
    out._names = std::move(names);
    return std::nullopt;
}

std::optional<std::string> BotsNameContainer::LoadFromFile(const std::string& path, BotsNameContainer& out) {
    std::string text;
    if (auto error = engine::assets::ReadAssetFile(path, text))
        return error;
    return LoadFromText(text, path, out);
}

} // namespace game::Bots

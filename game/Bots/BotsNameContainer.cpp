#include "game/Bots/BotsNameContainer.h"

#include "engine/assets/AssetReader.h"

namespace game::Bots {

std::optional<std::string> BotsNameContainer::LoadFromText(std::string_view text, const std::string& fileName,
                                                           BotsNameContainer& out) {
    std::vector<engine::assets::AssetError> errors;
    nlohmann::json json;
    if (!engine::assets::ParseAssetText(text, fileName, json, errors))
        return errors.front().Message();
    engine::assets::AssetReader reader(json, fileName);
    if (!json.is_object()) {
        reader.Error("", "an object with a list of names");
        return reader.Message();
    }
    std::vector<std::string> names;
    if (reader.Require("Names", names)) {
        if (names.empty())
            reader.Error("Names", "at least one name (the list is empty)");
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
    std::vector<engine::assets::AssetError> errors;
    std::string text;
    if (!engine::assets::ReadAssetFileText(path, text, errors))
        return errors.front().Message();
    return LoadFromText(text, path, out);
}

} // namespace game::Bots

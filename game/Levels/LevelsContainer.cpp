#include "game/Levels/LevelsContainer.h"

#include "engine/assets/AssetReader.h"
#include "game/Bots/BotTemplates.h"

#include <algorithm>

namespace game::Levels {

using engine::assets::AssetReader;

LevelsContainer::LevelsContainer(std::vector<LevelStaticData> levelDatas)
    : _levelDatas(std::move(levelDatas)) {
    for (size_t i = 0; i < _levelDatas.size(); ++i)
        _levelDatas[i].Id = int(i) + 1;
}

const LevelStaticData* LevelsContainer::Level(int id) const {
    if (id < 1 || id > LevelCount())
        return nullptr;
    return &_levelDatas[size_t(id - 1)];
}

int LevelsContainer::MapLevelId(int levelId) const {
    const int n = LevelCount();
    if (levelId < 1 || n <= 1)
        return 1;
    if (levelId <= n)
        return levelId;
    return 2 + (levelId - n - 1) % (n - 1);
}

std::vector<std::string> LevelsContainer::BotTemplateNames() {
    std::vector<std::string> names = game::Bots::BotTemplates::Looks();
    names.push_back(game::Bots::BotTemplates::RandomLook);
    return names;
}

namespace {

void ReadBot(AssetReader& r, game::Bots::BotStaticData& bot, const std::vector<std::string>& known) {
    if (r.Require("BotPrefab", bot.BotPrefab)) {
        if (bot.BotPrefab.empty())
            r.Error("BotPrefab", "the name of a bot template (it is empty)");
        else if (!known.empty() && std::find(known.begin(), known.end(), bot.BotPrefab) == known.end()) {
            std::string names;
            for (const auto& name : known)
                names += (names.empty() ? "" : ", ") + name;
            r.Error("BotPrefab", "one of the bot templates " + names + " (got \"" + bot.BotPrefab + "\")");
        }
    }
    r.Range("AmountToSpawn", bot.AmountToSpawn, 1, LevelsContainer::MaxBotsPerLevel);
}

void ReadNames(AssetReader& r, std::string_view field, std::vector<std::string>& names) {
    if (!r.Field(field, names))
        return;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i].empty())
            r.Error(std::string(field) + "[" + std::to_string(i) + "]", "the name of an object template");
}

void ReadLevel(AssetReader& r, LevelStaticData& level, const std::vector<std::string>& known) {
    if (!r.IsObject()) {
        r.Error("", "an object with Bots, LevelObjects and BonusLevelObjects");
        return;
    }
    size_t entries = r.Array(
        "Bots",
        [&](AssetReader& bot, size_t) {
            game::Bots::BotStaticData data;
            if (!bot.IsObject())
                bot.Error("", "an object with BotPrefab and AmountToSpawn");
            else
                ReadBot(bot, data, known);
            level.BotDatas.push_back(data);
        },
        true);
    if (entries == 0 && r.Has("Bots"))
        r.Error("Bots", "at least one bot entry (a stage is won when its bots have fallen)");
    if (entries > size_t(LevelsContainer::MaxBotEntries))
        r.Error("Bots", "at most " + std::to_string(LevelsContainer::MaxBotEntries) + " bot entries (got " +
                            std::to_string(entries) + ")");
    if (level.BotsAmount() > LevelsContainer::MaxBotsPerLevel)
        r.Error("Bots", "at most " + std::to_string(LevelsContainer::MaxBotsPerLevel) +
                            " bots in all (AmountToSpawn adds up to " + std::to_string(level.BotsAmount()) +
                            ")");
    ReadNames(r, "LevelObjects", level.LevelObjects);
    ReadNames(r, "BonusLevelObjects", level.BonusLevelObjects);
}

} // namespace

std::optional<std::string> LevelsContainer::LoadFromText(std::string_view text, const std::string& fileName,
                                                         LevelsContainer& out,
                                                         const std::vector<std::string>& knownBotTemplates) {
    nlohmann::json json;
    if (auto error =
            engine::assets::ParseAssetObject(text, fileName, "an object with a list of Levels", json))
        return error;
    AssetReader reader(json, fileName);
    std::vector<LevelStaticData> levels;
    size_t count = reader.Array(
        "Levels",
        [&](AssetReader& r, size_t) {
            LevelStaticData level;
            ReadLevel(r, level, knownBotTemplates);
            levels.push_back(std::move(level));
        },
        true);
    if (count == 0 && reader.Ok())
        reader.Error("Levels", "at least one level (the list is empty)");
    if (!reader.Ok())
        return reader.Message();
    out = LevelsContainer(std::move(levels));
    return std::nullopt;
}

std::optional<std::string> LevelsContainer::LoadFromFile(const std::filesystem::path& path,
                                                         LevelsContainer& out,
                                                         const std::vector<std::string>& knownBotTemplates) {
    std::string text;
    if (auto error = engine::assets::ReadAssetFile(path.string(), text))
        return error;
    return LoadFromText(text, path.filename().string(), out, knownBotTemplates);
}

} // namespace game::Levels

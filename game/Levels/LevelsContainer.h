#pragma once
// The levels catalogue (assets/LevelsContainer.json), level 1 first:
//   {"Levels": [{"Bots": [{"BotPrefab": "BotRacer", "AmountToSpawn": 2}],
//                "LevelObjects": ["..."], "BonusLevelObjects": ["..."]}, ...]}
// Checked at load, every error naming the level and the field: at least one level; per level at most
// MaxBotEntries bot entries, each naming a bot template (one of `knownBotTemplates` when that list is
// given) with AmountToSpawn of at least 1, and at most MaxBotsPerLevel bots in all; object template names
// non-empty. Held-back bots come in only while at most two bots remain, so more than two entries could
// leave a stage unwinnable: the limit keeps every level winnable.
#include "game/Levels/LevelStaticData.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::Levels {

class LevelsContainer {
public:
    static constexpr int MaxBotEntries = 2;
    static constexpr int MaxBotsPerLevel = 5;

    LevelsContainer() = default;
    explicit LevelsContainer(std::vector<LevelStaticData> levelDatas);

    int LevelCount() const { return int(_levelDatas.size()); }
    const std::vector<LevelStaticData>& LevelDatas() const { return _levelDatas; }
    // The level with number `id` (1..LevelCount), or nullptr.
    const LevelStaticData* Level(int id) const;

    // The configured level a saved level number is played as. Numbers 1..N are themselves; past the last
    // level the game replays levels 2..N in turn (level 1 is the gentle opener), so N + 1 -> 2, ...,
    // 2N - 1 -> N, 2N -> 2. With a single level every number is level 1. Numbers below 1 read as 1.
    int MapLevelId(int levelId) const;

    // nullopt on success (`out` filled, entries renumbered 1..N); otherwise every problem, one per line,
    // and `out` untouched.
    static std::optional<std::string> LoadFromText(std::string_view text, const std::string& fileName,
                                                   LevelsContainer& out,
                                                   const std::vector<std::string>& knownBotTemplates = {});
    // The names a shipped level may use: the bot templates' looks and the random look.
    static std::vector<std::string> BotTemplateNames();

    static std::optional<std::string> LoadFromFile(const std::filesystem::path& path, LevelsContainer& out,
                                                   const std::vector<std::string>& knownBotTemplates = {});

private:
    std::vector<LevelStaticData> _levelDatas;
};

} // namespace game::Levels

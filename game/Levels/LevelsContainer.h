#pragma once
// The levels catalogue (assets/LevelsContainer.json), level 1 first:
//   {"Levels": [{"Bots": [{"BotPrefab": "BotRacer", "AmountToSpawn": 2}],
//                "LevelObjects": ["Coin", {"Template": "Trampoline", "Position": {"x": 2, "z": -1},
//                                 "Yaw": 90, "Force": 9, "Pitch": 42}],
//                "BonusLevelObjects": [...]}, ...]}
// Checked at load, every error naming the level and the field: at least one level; per level at most
// MaxBotEntries bot entries, each naming a bot template (one of `knownBotTemplates` when that list is
// given) with AmountToSpawn of at least 1, and at most MaxBotsPerLevel bots in all; object template names
// non-empty. With object rules (the shipped catalogue's), every level object must also name a known
// template, keep its footprint on the floor and clear of the spawn and corner points, and only
// trampolines take Force (1..30) and Pitch (10..80 degrees). Held-back bots come in only while at most two
// bots remain, so more than two entries could leave a stage unwinnable: the limit keeps every level winnable.
#include "game/Levels/LevelStaticData.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::Grid {
struct ArenaLayout;
}

namespace game::Levels {

struct LevelObjectTemplateInfo;

// What level objects are checked against at load; empty parts check nothing.
struct LevelObjectRules {
    const std::vector<LevelObjectTemplateInfo>* templates = nullptr; // the names a level may place
    const game::Grid::ArenaLayout* arena = nullptr; // the floor and markers placements keep to
};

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
                                                   const std::vector<std::string>& knownBotTemplates = {},
                                                   const LevelObjectRules& objectRules = {});
    // The names a shipped level may use: the bot templates' looks and the random look.
    static std::vector<std::string> BotTemplateNames();
    // The shipped level objects' templates and the shipped arena.
    static LevelObjectRules ShippedObjectRules();

    static std::optional<std::string> LoadFromFile(const std::filesystem::path& path, LevelsContainer& out,
                                                   const std::vector<std::string>& knownBotTemplates = {},
                                                   const LevelObjectRules& objectRules = {});

private:
    std::vector<LevelStaticData> _levelDatas;
};

} // namespace game::Levels

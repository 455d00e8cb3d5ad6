#pragma once
// The stored form of GamePlayerData: one JSON object per record, keys in field order, ints as integer
// tokens, floats as the shortest text that round-trips the 32-bit value. Reading is a pure function that
// never throws and never trusts the text:
//  - text that cannot be a record at all (not JSON, truncated, wrong types, too large, too deeply nested,
//    not an object at the top) gives Ok == false and the caller falls back to an older good copy or a
//    first-launch record;
//  - a key missing at any depth takes its first-launch value;
//  - a value that is present but impossible takes its first-launch value; except the level position:
//    a level number past the last one the game counts to is kept at that one, and an impossible stage
//    keeps the saved level and starts its first stage (a player on level 7 is not sent back to level 1);
// every such repair is listed (field path and reason) so the caller can log it. Unknown keys are ignored.
#include "game/Infrastructure/GamePlayerData.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game::Infrastructure {

struct SaveRepair {
    std::string Field;  // path, e.g. "LevelData.SubLevelId"
    std::string Reason; // e.g. "missing", "was 14, expected 1..10"
    std::string Outcome = "it takes its first-launch value";
};

struct SaveParseResult {
    bool Ok = false;
    std::string Error; // why the text was refused (only when !Ok)
    GamePlayerData Record;
    std::vector<SaveRepair> Repairs;
};

namespace SaveDataSerializer {

// How many bodies and wheel kinds the catalogue lists (ids are positions in it); -1: not known, any id of
// 0 or more may name an item.
struct CatalogueSize {
    int Skins = -1;
    int Wheels = -1;
};

inline constexpr std::size_t MaxTextSize = 256 * 1024; // a real save is well under 1 KiB
inline constexpr int MaxDepth = 16;                    // a real save nests 3 deep

std::string Serialize(const GamePlayerData& record);

// firstLaunch: the record a first launch would get now (PlayerDataInitializer); it supplies the values
// of missing and impossible fields.
// With a known catalogue size, an owned id naming no item is dropped and a chosen one goes to its
// first-launch value (a hand-edited or older save).
SaveParseResult ParseSave(std::string_view text, const GamePlayerData& firstLaunch,
                          const CatalogueSize& catalogue = {});

// Shortest decimal text that reads back as exactly `value` (a 32-bit float), as a JSON number token.
std::string FloatText(float value);

} // namespace SaveDataSerializer
} // namespace game::Infrastructure

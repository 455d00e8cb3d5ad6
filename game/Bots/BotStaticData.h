#pragma once
// One bot entry of a level in the levels catalogue: which template and how many of it.
#include <string>

namespace game::Bots {

struct BotStaticData {
    std::string BotPrefab; // name of a registered bot template (BotTemplates)
    int AmountToSpawn = 1;
};

} // namespace game::Bots

#pragma once
// One level of the levels catalogue: its bots (at most two entries, at most five bots in all) and the
// level objects placed on every stage, plus those placed in addition on the bonus stage (stage 10).
// Templates are named: bot entries name registered bot templates, level objects registered object
// templates whose root carries a LevelObject, each with where it goes.
#include "game/Bots/BotStaticData.h"
#include "game/Levels/LevelObjectPlacement.h"

#include <string>
#include <vector>

namespace game::Levels {

struct LevelStaticData {
    int Id = 0; // from 1: the entry's position in the catalogue + 1
    std::vector<game::Bots::BotStaticData> BotDatas;
    std::vector<LevelObjectPlacement> LevelObjects;
    std::vector<LevelObjectPlacement> BonusLevelObjects;

    int BotsAmount() const {
        int sum = 0;
        for (const auto& bot : BotDatas)
            sum += bot.AmountToSpawn;
        return sum;
    }
};

} // namespace game::Levels

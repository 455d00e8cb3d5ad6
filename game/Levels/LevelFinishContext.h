#pragma once
// What the level-finished notification carries: a copy of the finished stage (so a listener that keeps
// it is not surprised when the next stage is prepared) and whether it was won.
#include "game/Infrastructure/LevelData.h"

namespace game::Levels {

struct LevelFinishContext {
    Infrastructure::LevelData LevelData;
    bool IsSuccess = false;
};

} // namespace game::Levels

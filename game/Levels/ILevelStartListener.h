#pragma once
// Told when the player presses start (the countdown begins; the cars are released 1.5 s later).
#include "game/Infrastructure/LevelData.h"

namespace game::Levels {

class ILevelStartListener {
public:
    virtual ~ILevelStartListener() = default;
    virtual void LevelStarted(const Infrastructure::LevelData& levelData) = 0;
};

} // namespace game::Levels

#pragma once
// Told when a stage has been built and waits in the menu. The level data is the preparation's one
// current-level object: a listener that keeps the reference sees it change with the next stage.
#include "game/Infrastructure/LevelData.h"

namespace game::Levels {

class ILevelPreparedListener {
public:
    virtual ~ILevelPreparedListener() = default;
    virtual void OnLevelPrepared(const Infrastructure::LevelData& levelData) = 0;
};

} // namespace game::Levels

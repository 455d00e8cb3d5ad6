#pragma once
// Told when a stage ends, won or lost, after the saved position has moved on. Listeners run one after
// the other in registration order (scene scope first, then the project scope, so the save comes last).
#include "game/Levels/LevelFinishContext.h"

namespace game::Levels {

class ILevelFinishedListener {
public:
    virtual ~ILevelFinishedListener() = default;
    virtual void OnLevelFinish(const LevelFinishContext& levelFinishContext) = 0;
};

} // namespace game::Levels

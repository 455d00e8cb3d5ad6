#pragma once
// Calls every level-start listener in registration order (array fixed at construction).
#include "game/Levels/ILevelStartListener.h"

#include <vector>

namespace game::Levels {

class LevelStartDispatcher {
public:
    explicit LevelStartDispatcher(std::vector<ILevelStartListener*> levelStartListeners)
        : _levelStartListeners(std::move(levelStartListeners)) {}

    void LevelStart(const Infrastructure::LevelData& levelData) {
        for (ILevelStartListener* listener : _levelStartListeners)
            listener->LevelStarted(levelData);
    }
    const std::vector<ILevelStartListener*>& Listeners() const { return _levelStartListeners; }

private:
    // this scope's listeners and the project's: they go with it or after it
    std::vector<ILevelStartListener*> _levelStartListeners;
};

} // namespace game::Levels

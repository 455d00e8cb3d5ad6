#pragma once
// Calls every level-prepared listener of the scene (then the project), in registration order. The array
// is fixed when the dispatcher is built.
#include "game/Levels/ILevelPreparedListener.h"

#include <vector>

namespace game::Levels {

class LevelPrepareDispatcher {
public:
    explicit LevelPrepareDispatcher(std::vector<ILevelPreparedListener*> listeners)
        : _listeners(std::move(listeners)) {}

    void PrepareLevel(const Infrastructure::LevelData& levelData) {
        for (ILevelPreparedListener* listener : _listeners)
            listener->OnLevelPrepared(levelData);
    }
    const std::vector<ILevelPreparedListener*>& Listeners() const { return _listeners; }

private:
    // this scope's listeners and the project's: they go with it or after it
    std::vector<ILevelPreparedListener*> _listeners;
};

} // namespace game::Levels

#pragma once
// Calls every level-finish listener in registration order: the scene scope's first (difficulty, level
// clean-up, score, money, camera, ...), then the project scope's (the save), so the stored text holds
// every change of the finish. The array is fixed when the dispatcher is built.
#include "game/Levels/ILevelFinishedListener.h"

#include <vector>

namespace game::Levels {

class LevelFinishDispatcher {
public:
    explicit LevelFinishDispatcher(std::vector<ILevelFinishedListener*> listeners)
        : _listeners(std::move(listeners)) {}

    // Each listener's work runs to its end before the next one is called.
    void FinishLevel(const LevelFinishContext& levelFinishContext) {
        for (ILevelFinishedListener* listener : _listeners)
            listener->OnLevelFinish(levelFinishContext);
    }
    const std::vector<ILevelFinishedListener*>& Listeners() const { return _listeners; }

private:
    // this scope's listeners and the project's: they go with it or after it
    std::vector<ILevelFinishedListener*> _listeners;
};

} // namespace game::Levels

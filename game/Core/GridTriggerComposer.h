#pragma once
// Turns the tiles the cars touch red, lets them sink and raises them again after the lift delay. One per
// scene; the level flow switches it on and off (ToggleTriggers) and the difficulty sets the lift delay.
// A lift-up timer belongs to the composer: nothing cancels it, whatever happens to its tile meanwhile.
// A trigger's registration belongs to the trigger: it ends with its car, so thousands of stages of
// spawned bots leave nothing behind here; a registration outliving the composer does nothing.
#include "engine/rx/Disposable.h"

#include <memory>
#include <vector>

namespace engine::rx {
class FrameScheduler;
}
namespace game::Grid {
class GridPart;
}

namespace game::Core {

class GameSettings;
class GridTrigger;

class GridTriggerComposer {
public:
    GridTriggerComposer(GameSettings& gameSettings, engine::rx::FrameScheduler& scheduler);
    ~GridTriggerComposer();
    GridTriggerComposer(const GridTriggerComposer&) = delete;
    GridTriggerComposer& operator=(const GridTriggerComposer&) = delete;

    // The trigger's reports reach OnTriggered until the returned handle is disposed.
    [[nodiscard]] engine::rx::Disposable Add(GridTrigger& gridTrigger);
    size_t RegistrationCount() const { return _registrations->count; }
    void ToggleTriggers(bool toProcess) { _toProcess = toProcess; }
    void UpdateDifficulty(float delayBetweenLift) { _delayBetweenLift = delayBetweenLift; }

    bool ToProcess() const { return _toProcess; }
    float DelayBetweenLift() const { return _delayBetweenLift; }
    size_t PendingLiftCount() const;

    // What a report of `part` does (public for tests and tools).
    void OnTriggered(game::Grid::GridPart& part);

private:
    struct Registrations {
        GridTriggerComposer* composer = nullptr; // null once the composer is gone
        size_t count = 0;
    };
    struct LiftTimer {
        engine::rx::Disposable handle;
        bool fired = false;
    };
    void LiftUp(game::Grid::GridPart& part, float colorTime);

    GameSettings& _gameSettings;
    engine::rx::FrameScheduler& _scheduler;
    bool _toProcess = true;
    float _delayBetweenLift = 0;
    std::shared_ptr<Registrations> _registrations;
    std::vector<std::shared_ptr<LiftTimer>> _liftTimers;
};

} // namespace game::Core

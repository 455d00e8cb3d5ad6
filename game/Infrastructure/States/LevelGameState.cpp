/*
 * Turns three application signals into saves: losing focus and quitting go through the timer in
 * SaveSoon(), while suspension saves directly. Enter() and Exit() do nothing, so saving does not
 * depend on this being the current state. The callbacks capture this, so Dispose() has to take
 * back what Initialize() registered.
 */
#include "game/Infrastructure/States/LevelGameState.h"

#include "engine/rx/FrameScheduler.h"
#include "game/Infrastructure/SaveLoadDataService.h"

namespace game::Infrastructure::States {

LevelGameState::LevelGameState(engine::platform::Application& application,
                               engine::rx::FrameScheduler& scheduler,
                               SaveLoadDataService& saveLoadDataService)
    : _application(application), _scheduler(scheduler), _saveLoadDataService(saveLoadDataService) {}

void LevelGameState::InitStateMachine(
    StateMachineLogic::StateMachine<StateMachineLogic::IGameState>& stateMachine) {
    _stateMachine = &stateMachine;
}

void LevelGameState::Initialize() {
    _focusListener = _application.OnFocusChanged([this](bool focused) {
        if (!focused)
            SaveSoon(); // regaining focus does nothing; a loss always saves
    });
    _quitListener = _application.OnQuit([this] { SaveSoon(); });
    _suspendListener = _application.Suspending().Subscribe([this] { _saveLoadDataService.SaveGameData(); });
}

// Every call adds its own timer, so a focus loss and a quit within the same 0.1 s lead to two
// saves.
void LevelGameState::SaveSoon() {
    // unscaled: a paused game (time scale 0) saves too
    _pendingSaves.Add(_scheduler.Timer(
        SaveDelaySeconds, [this] { _saveLoadDataService.SaveGameData(); }, true));
}

void LevelGameState::Dispose() {
    _application.RemoveListener(_focusListener);
    _application.RemoveListener(_quitListener);
    // Back to the value the ids start with, so no removed listener's id is kept.
    _focusListener = _quitListener = 0;
    _suspendListener.Dispose();
    _pendingSaves.Dispose();
}

} // namespace game::Infrastructure::States

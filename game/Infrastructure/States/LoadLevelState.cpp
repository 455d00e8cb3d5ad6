/*
 * Loads the scene in a coroutine that Enter() starts without waiting for it. The routine ends as
 * soon as the load is under way; the state change comes later, from the completion callback.
 * InitStateMachine() must have run by then, or the curtain hides and no state follows.
 */
#include "game/Infrastructure/States/LoadLevelState.h"

#include "engine/async/Awaitables.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/Infrastructure/Curtain.h"
#include "game/Infrastructure/StateMachineLogic/StateMachine.h"
#include "game/Infrastructure/States/LevelGameState.h"

namespace game::Infrastructure::States {

LoadLevelState::LoadLevelState(Curtain& curtain, engine::scene::SceneManager& sceneManager,
                               engine::async::RoutineScheduler& routines)
    : _curtain(curtain), _sceneManager(sceneManager), _routines(routines) {}

void LoadLevelState::InitStateMachine(
    StateMachineLogic::StateMachine<StateMachineLogic::IGameState>& stateMachine) {
    _stateMachine = &stateMachine;
}

void LoadLevelState::Enter() {
    _routines.Start(LoadLevel(), &_routineOwner);
}

engine::async::Routine LoadLevelState::LoadLevel() {
    _curtain.SimulateSlider();
    // Suspends only this routine, so frames go on and the bar can move during the 500 ms.
    co_await engine::async::Delay(WaitBeforeLoadMs);
    // Asked before the load, so an unknown name ends here with Hide() and ChangeState() never
    // reached.
    if (!_sceneManager.Has(SceneName)) {
        engine::log::Error("Scene {0} is not registered; the game stays on the curtain", SceneName);
        co_return;
    }
    auto operation = _sceneManager.LoadScene(SceneName);
    // the scene's own start-up (scope, services, their Initialize) runs before this completion
    operation->OnCompleted([this] {
        _curtain.Hide();
        if (_stateMachine)
            _stateMachine->ChangeState<LevelGameState>();
    });
}

} // namespace game::Infrastructure::States

#pragma once
// Brings in the level scene behind the curtain: the bar starts filling, 500 ms later the scene "Main"
// starts loading, and when it has loaded the curtain fades and the game moves to LevelGameState.
#include "engine/async/Routine.h"
#include "engine/async/RoutineOwner.h"
#include "game/Infrastructure/StateMachineLogic/IGameState.h"

namespace engine::async {
class RoutineScheduler;
}
namespace engine::scene {
class SceneManager;
}
namespace game::Infrastructure {
class Curtain;
}

namespace game::Infrastructure::States {

class LoadLevelState : public StateMachineLogic::IGameState {
public:
    static constexpr const char* SceneName = "Main";
    static constexpr int WaitBeforeLoadMs = 500;

    LoadLevelState(Curtain& curtain, engine::scene::SceneManager& sceneManager,
                   engine::async::RoutineScheduler& routines);

    void
    InitStateMachine(StateMachineLogic::StateMachine<StateMachineLogic::IGameState>& stateMachine) override;
    void Enter() override;
    void Exit() override {}

private:
    engine::async::Routine LoadLevel();

    Curtain& _curtain;
    engine::scene::SceneManager& _sceneManager;
    engine::async::RoutineScheduler& _routines;
    // the machine of the same project scope, which holds this state
    StateMachineLogic::StateMachine<StateMachineLogic::IGameState>* _stateMachine = nullptr;
    engine::async::RoutineOwner _routineOwner; // the load ends with this state's owner
};

} // namespace game::Infrastructure::States

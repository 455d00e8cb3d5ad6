#pragma once
// The game's first own code: once the project scope is built it gives every game state its machine and
// enters LoadPlayerDataGameState.
#include "engine/di/Lifecycle.h"
#include "game/Infrastructure/StateMachineLogic/StateMachine.h"

namespace game::Infrastructure::States {

class EntryPoint : public engine::di::IInitializable {
public:
    explicit EntryPoint(StateMachineLogic::StateMachine<StateMachineLogic::IGameState>& stateMachine)
        : _stateMachine(stateMachine) {}

    void Initialize() override;

private:
    StateMachineLogic::StateMachine<StateMachineLogic::IGameState>& _stateMachine;
};

} // namespace game::Infrastructure::States

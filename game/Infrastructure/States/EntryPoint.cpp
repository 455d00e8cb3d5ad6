/*
 * Hands the machine to its states before the first change, since that state's Enter() already uses
 * it to move on.
 */
#include "game/Infrastructure/States/EntryPoint.h"

#include "game/Infrastructure/States/LoadPlayerDataGameState.h"

namespace game::Infrastructure::States {

void EntryPoint::Initialize() {
    _stateMachine.InitGameState(_stateMachine);
    _stateMachine.ChangeState<LoadPlayerDataGameState>();
}

} // namespace game::Infrastructure::States

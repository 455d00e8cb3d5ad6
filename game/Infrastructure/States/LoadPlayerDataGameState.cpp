/*
 * Does its work in one synchronous pass, in a fixed order: load, dispatch, change state. The
 * record therefore reaches the dispatcher before LoadLevelState is asked for. LoadedPlayerData()
 * gives null until Enter() has run.
 */
#include "game/Infrastructure/States/LoadPlayerDataGameState.h"

#include "game/Infrastructure/PlayerDataUpdateDispatcher.h"
#include "game/Infrastructure/SaveLoadDataService.h"
#include "game/Infrastructure/StateMachineLogic/StateMachine.h"
#include "game/Infrastructure/States/LoadLevelState.h"

namespace game::Infrastructure::States {

LoadPlayerDataGameState::LoadPlayerDataGameState(const game::Core::GameSettings& gameSettings,
                                                 SaveLoadDataService& saveDataLoadSaveService,
                                                 PlayerDataUpdateDispatcher& playerDataUpdateDispatcher)
    : _gameSettings(gameSettings), _saveDataLoadSaveService(saveDataLoadSaveService),
      _playerDataUpdateDispatcher(playerDataUpdateDispatcher) {}

void LoadPlayerDataGameState::InitStateMachine(
    StateMachineLogic::StateMachine<StateMachineLogic::IGameState>& stateMachine) {
    _stateMachine = &stateMachine;
}

void LoadPlayerDataGameState::Enter() {
    // Takes the address of the record the service returns by reference, so no copy is made here
    // and the service must outlive this pointer.
    _gamePlayerData = &_saveDataLoadSaveService.LoadGamePlayerData();
    _playerDataUpdateDispatcher.LazyInitializePlayerData(*_gamePlayerData);
    // Last step, because it leaves this state from inside its own Enter().
    if (_stateMachine)
        _stateMachine->ChangeState<LoadLevelState>();
}

} // namespace game::Infrastructure::States

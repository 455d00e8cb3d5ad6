#pragma once
// The first state: the saved record is read (or made for a first launch), handed to the player-data
// dispatcher, and the game moves on to loading the level scene, all within Enter().
#include "game/Infrastructure/GamePlayerData.h"
#include "game/Infrastructure/StateMachineLogic/IGameState.h"

namespace game::Core {
class GameSettings;
}
namespace game::Infrastructure {
class SaveLoadDataService;
class PlayerDataUpdateDispatcher;
} // namespace game::Infrastructure

namespace game::Infrastructure::States {

class LoadPlayerDataGameState : public StateMachineLogic::IGameState {
public:
    LoadPlayerDataGameState(const game::Core::GameSettings& gameSettings,
                            SaveLoadDataService& saveDataLoadSaveService,
                            PlayerDataUpdateDispatcher& playerDataUpdateDispatcher);

    void
    InitStateMachine(StateMachineLogic::StateMachine<StateMachineLogic::IGameState>& stateMachine) override;
    void Enter() override;
    void Exit() override {}

    GamePlayerData* LoadedPlayerData() const { return _gamePlayerData; }

private:
    // the machine of the same project scope, which holds this state
    StateMachineLogic::StateMachine<StateMachineLogic::IGameState>* _stateMachine = nullptr;
    GamePlayerData* _gamePlayerData = nullptr;     // the save service's record, kept for the whole run
    const game::Core::GameSettings& _gameSettings; // held, not read
    SaveLoadDataService& _saveDataLoadSaveService;
    PlayerDataUpdateDispatcher& _playerDataUpdateDispatcher;
};

} // namespace game::Infrastructure::States

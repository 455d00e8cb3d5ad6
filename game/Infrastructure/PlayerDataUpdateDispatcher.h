#pragma once
// Project-scope holder of the loaded record and of the listeners to hand it to. The scene's linker adds
// the scene's listeners and triggers the one dispatch of the run.
#include "game/Infrastructure/IPlayerDataInitializeListener.h"

#include <vector>

namespace game::Infrastructure {

class PlayerDataUpdateDispatcher {
public:
    explicit PlayerDataUpdateDispatcher(
        std::vector<IPlayerDataInitializeListener*> playerDataInitializeListeners = {});

    // Sets the record to hand out (LoadPlayerDataGameState does this once the record is in memory).
    void LazyInitializePlayerData(GamePlayerData& gamePlayerData);
    // Appends the listeners, in array order.
    void AddListeners(const std::vector<IPlayerDataInitializeListener*>& listeners);
    // Calls every listener in list order with the record; without a record it logs an error and calls none.
    void DispatchData();

    GamePlayerData* HeldPlayerData() const { return _gamePlayerData; }

private:
    std::vector<IPlayerDataInitializeListener*> _playerDataInitializeListeners;
    GamePlayerData* _gamePlayerData = nullptr;
};

} // namespace game::Infrastructure

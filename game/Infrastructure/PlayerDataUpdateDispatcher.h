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
    // Takes these listeners off the list (a scene's, when its scope goes: the dispatcher outlives them).
    void RemoveListeners(const std::vector<IPlayerDataInitializeListener*>& listeners);
    // Calls every listener in list order with the record; without a record it logs an error and calls none.
    void DispatchData();

    GamePlayerData* HeldPlayerData() const { return _gamePlayerData; }

private:
    // the project's listeners and the live scene's (each scene's linker takes its own off when it goes)
    std::vector<IPlayerDataInitializeListener*> _playerDataInitializeListeners;
    GamePlayerData* _gamePlayerData = nullptr; // the save service's record, kept for the whole run
};

} // namespace game::Infrastructure

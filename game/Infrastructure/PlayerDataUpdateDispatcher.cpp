/*
 * Keeps a list of listeners and a pointer to the player record, and each dispatch hands that
 * record to the whole list. The record has to be set before the first dispatch.
 */
#include "game/Infrastructure/PlayerDataUpdateDispatcher.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace game::Infrastructure {

PlayerDataUpdateDispatcher::PlayerDataUpdateDispatcher(
    std::vector<IPlayerDataInitializeListener*> playerDataInitializeListeners)
    : _playerDataInitializeListeners(std::move(playerDataInitializeListeners)) {}

void PlayerDataUpdateDispatcher::LazyInitializePlayerData(GamePlayerData& gamePlayerData) {
    // Only the address is kept, so the record must stay alive for as long as dispatches can
    // happen.
    _gamePlayerData = &gamePlayerData;
}

// Null entries are skipped, but duplicates are not: a listener added twice is called twice.
void PlayerDataUpdateDispatcher::AddListeners(const std::vector<IPlayerDataInitializeListener*>& listeners) {
    for (IPlayerDataInitializeListener* listener : listeners)
        if (listener)
            _playerDataInitializeListeners.push_back(listener);
}

void PlayerDataUpdateDispatcher::RemoveListeners(
    const std::vector<IPlayerDataInitializeListener*>& listeners) {
    // Removes every occurrence of a listener and keeps the others in order; one that is not held
    // is ignored.
    std::erase_if(_playerDataInitializeListeners, [&](IPlayerDataInitializeListener* listener) {
        return std::find(listeners.begin(), listeners.end(), listener) != listeners.end();
    });
}

void PlayerDataUpdateDispatcher::DispatchData() {
    if (!_gamePlayerData) {
        engine::log::Error("Player data dispatched before it was loaded");
        return;
    }
    // by index: a listener may add listeners while it runs; they are called too, after the others
    for (size_t i = 0; i < _playerDataInitializeListeners.size(); ++i)
        _playerDataInitializeListeners[i]->PlayerDataInitialized(*_gamePlayerData);
}

} // namespace game::Infrastructure

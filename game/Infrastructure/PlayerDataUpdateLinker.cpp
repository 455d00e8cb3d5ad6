/*
 * Ties a scene's listeners to the longer-lived dispatcher, using the same stored list to add them
 * and to take them off.
 */
#include "game/Infrastructure/PlayerDataUpdateLinker.h"

namespace game::Infrastructure {

PlayerDataUpdateLinker::PlayerDataUpdateLinker(PlayerDataUpdateDispatcher& playerDataUpdateDispatcher,
                                               std::vector<IPlayerDataInitializeListener*> listeners)
    : _playerDataUpdateDispatcher(playerDataUpdateDispatcher), _listeners(std::move(listeners)) {}

void PlayerDataUpdateLinker::Initialize() {
    // Must come before the dispatch, or this scene's listeners would miss it.
    _playerDataUpdateDispatcher.AddListeners(_listeners);
    _playerDataUpdateDispatcher.DispatchData();
}

void PlayerDataUpdateLinker::Dispose() {
    _playerDataUpdateDispatcher.RemoveListeners(_listeners);
}

} // namespace game::Infrastructure

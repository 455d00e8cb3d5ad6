#pragma once
// Scene-scope link to the project's dispatcher: when the scene scope starts, it adds the scene's
// listeners (in registration order) and triggers the dispatch; when the scope goes, it takes them off
// again, so a later scene's dispatch never reaches the listeners of one that is gone.
#include "engine/di/Lifecycle.h"
#include "game/Infrastructure/PlayerDataUpdateDispatcher.h"

#include <vector>

namespace game::Infrastructure {

class PlayerDataUpdateLinker : public engine::di::IInitializable, public engine::di::IDisposable {
public:
    PlayerDataUpdateLinker(PlayerDataUpdateDispatcher& playerDataUpdateDispatcher,
                           std::vector<IPlayerDataInitializeListener*> listeners);

    void Initialize() override;
    void Dispose() override;

private:
    PlayerDataUpdateDispatcher& _playerDataUpdateDispatcher;
    std::vector<IPlayerDataInitializeListener*> _listeners; // of the same scene scope
};

} // namespace game::Infrastructure

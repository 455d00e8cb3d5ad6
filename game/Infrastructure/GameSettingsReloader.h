#pragma once
// Re-reads assets/GameSettings.json when it changes while the game runs: the one GameSettings record is
// updated in place when the new text validates, and keeps its values (with an error line) when not.
#include "engine/assets/FileWatcher.h"
#include "game/Core/GameSettings.h"

#include <string>

namespace game::Infrastructure {

class GameSettingsReloader {
public:
    GameSettingsReloader(engine::assets::FileWatcher& watcher, game::Core::GameSettings& gameSettings,
                         std::string path);
    ~GameSettingsReloader();
    GameSettingsReloader(const GameSettingsReloader&) = delete;
    GameSettingsReloader& operator=(const GameSettingsReloader&) = delete;

    int ReloadCount() const { return _reloads; } // good reloads so far

private:
    engine::assets::FileWatcher& _watcher;
    game::Core::GameSettings& _gameSettings;
    std::string _path;
    engine::assets::FileWatcher::WatchId _watch = 0;
    int _reloads = 0;
};

} // namespace game::Infrastructure

/*
 * Ties one file watch to this object's lifetime: the callback captures the object and counts only
 * reloads that succeed, so the destructor must end the watch before that pointer dangles.
 */
#include "game/Infrastructure/GameSettingsReloader.h"

namespace game::Infrastructure {

GameSettingsReloader::GameSettingsReloader(engine::assets::FileWatcher& watcher,
                                           game::Core::GameSettings& gameSettings, std::string path)
    : _watcher(watcher), _gameSettings(gameSettings), _path(std::move(path)) {
    _watch = _watcher.Watch(_path, [this](const std::filesystem::path&) {
        if (_gameSettings.Reload(_path))
            ++_reloads;
    });
}

GameSettingsReloader::~GameSettingsReloader() {
    _watcher.Unwatch(_watch);
}

} // namespace game::Infrastructure

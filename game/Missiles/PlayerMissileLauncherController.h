#pragma once
// Decides when and at whom the player's car fires. The missiles issue completes target choice, reloads
// and cool-downs; what holds already is the launch with nothing loaded: "No missiles to launch!".
#include "engine/rx/CompositeDisposable.h"

namespace game::Core {
class GameSettings;
}

namespace game::Missiles {

class MissileLauncher;

class PlayerMissileLauncherController {
public:
    PlayerMissileLauncherController(MissileLauncher& missileLauncher, game::Core::GameSettings& gameSettings)
        : _missileLauncher(missileLauncher), _gameSettings(gameSettings) {}
    PlayerMissileLauncherController(const PlayerMissileLauncherController&) = delete;
    PlayerMissileLauncherController& operator=(const PlayerMissileLauncherController&) = delete;

    // a launch may happen now (the level preparation sets it; a launch clears it for the shoot cool-down)
    bool AllowToShoot = false;

    void Launch();

private:
    MissileLauncher& _missileLauncher;
    game::Core::GameSettings& _gameSettings;
    bool _automaticReload = false;
    engine::rx::CompositeDisposable _reloadCompositeDisposable;
};

} // namespace game::Missiles

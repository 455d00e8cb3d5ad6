#include "game/Missiles/PlayerMissileLauncherController.h"

#include "engine/core/Log.h"
#include "game/Missiles/MissileLauncher.h"

namespace game::Missiles {

void PlayerMissileLauncherController::Launch() {
    if (!_missileLauncher.HasMissiles()) {
        engine::log::Info("No missiles to launch!");
        return;
    }
    // target choice and the launch itself arrive with the missiles
    engine::log::Info("No bots to launch missile");
}

} // namespace game::Missiles

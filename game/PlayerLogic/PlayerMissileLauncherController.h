#pragma once
// Decides when and at whom the player's car fires.
//   LoadPlayerMissiles()  the player earned a load: every free launch place of the car gets a missile and
//                         each later launch reloads one missile MissileReloadCooldown seconds after it
//   UnloadMissiles()      the level ended: the missiles come off and no pending reload loads anything
//   Launch()              at a random bot that is active, on the game camera's screen (the camera of the
//                         scene's camera holder; none: nobody is on screen) and not already
//                         chased by a missile; then no launch for ShootCooldown seconds
// The launch places are always those of the car's current body (the player's MissileLaunchPlaces).
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Handle.h"

namespace engine {
class Random;
}
namespace engine::rx {
class FrameScheduler;
}
namespace game::Bots {
class BotsSpawnService;
}
namespace engine::render {
class Camera;
}
namespace game::Core {
class GameSettings;
}
namespace game::Missiles {
class IMissileCarrier;
class MissileLauncher;
} // namespace game::Missiles
namespace game::PlayerLogic {

class PlayerMissileLauncherController {
public:
    PlayerMissileLauncherController(game::Bots::BotsSpawnService& botsSpawnService,
                                    game::Missiles::IMissileCarrier& player,
                                    game::Missiles::MissileLauncher& missileLauncher,
                                    game::Core::GameSettings& gameSettings,
                                    engine::render::Camera* gameCamera, engine::Random& random,
                                    engine::rx::FrameScheduler& scheduler);
    PlayerMissileLauncherController(const PlayerMissileLauncherController&) = delete;
    PlayerMissileLauncherController& operator=(const PlayerMissileLauncherController&) = delete;

    // a launch may happen now (the level preparation sets it; a launch clears it for the shoot cool-down)
    bool AllowToShoot = false;

    void LoadPlayerMissiles();
    void UnloadMissiles();
    void Launch();
    // Schedules the reload of one missile `delay` seconds from now while automatic reloading is on;
    // otherwise cancels every pending reload.
    void TryReload(float delay);

    bool AutomaticReload() const { return _automaticReload; }

private:
    game::Bots::BotsSpawnService& _botsSpawnService;
    game::Missiles::IMissileCarrier& _player;
    game::Missiles::MissileLauncher& _missileLauncher;
    game::Core::GameSettings& _gameSettings;
    engine::scene::Handle<engine::render::Camera> _gameCamera; // the camera of the game's view
    engine::Random& _random;
    engine::rx::FrameScheduler& _scheduler;
    bool _automaticReload = false;
    engine::rx::CompositeDisposable _reloadCompositeDisposable;
    engine::rx::Disposable _shootCooldown;
};

} // namespace game::PlayerLogic

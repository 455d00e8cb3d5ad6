/*
 * Picks targets for the player's missiles and keeps the launch places supplied. LoadPlayerMissiles
 * opens a shooting phase and UnloadMissiles closes it; in between, Launch filters the spawned
 * bots, fires at one of them and starts two independent timers, one for the reload and one that
 * sets AllowToShoot again. Launch does not test AllowToShoot, so the caller has to.
 */
#include "game/PlayerLogic/PlayerMissileLauncherController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/scene/GameObject.h"
#include "game/Bots/Bot.h"
#include "game/Bots/BotsSpawnService.h"
#include "game/Core/GameSettings.h"
#include "game/Missiles/IMissileCarrier.h"
#include "game/Missiles/MissileLauncher.h"
#include "game/Utils/Extensions.h"

#include <vector>

namespace game::PlayerLogic {

using namespace engine;

PlayerMissileLauncherController::PlayerMissileLauncherController(
    game::Bots::BotsSpawnService& botsSpawnService, game::Missiles::IMissileCarrier& player,
    game::Missiles::MissileLauncher& missileLauncher, game::Core::GameSettings& gameSettings,
    engine::render::Camera* gameCamera, Random& random, rx::FrameScheduler& scheduler)
    : _botsSpawnService(botsSpawnService), _player(player), _missileLauncher(missileLauncher),
      _gameSettings(gameSettings), _gameCamera(gameCamera), _random(random), _scheduler(scheduler) {}

void PlayerMissileLauncherController::LoadPlayerMissiles() {
    AllowToShoot = true;
    // Reloads still pending from an earlier load are dropped first, as they would come on top of
    // this full one.
    _reloadCompositeDisposable.Clear();
    _automaticReload = true;
    // The -1 fills every free place, where TryReload passes 1 for a single missile.
    _missileLauncher.LoadMissiles(_player.MissileLaunchPlaces(), -1);
}

void PlayerMissileLauncherController::UnloadMissiles() {
    AllowToShoot = false;
    _missileLauncher.UnloadMissiles(_player.MissileLaunchPlaces());
    _automaticReload = false;
    // Timers queued by earlier launches would otherwise put missiles back on the unloaded car.
    _reloadCompositeDisposable.Clear();
}

void PlayerMissileLauncherController::Launch() {
    // This exit and the one for no candidates leave AllowToShoot set and queue no reload, so the
    // next try need not wait for a cool-down.
    if (!_missileLauncher.HasMissiles()) {
        log::Info("No missiles to launch!");
        return;
    }
    const render::Camera* camera = _gameCamera.Get();
    std::vector<scene::GameObject*> candidates;
    for (game::Bots::Bot* bot : _botsSpawnService.SpawnedBots()) {
        if (!bot || bot->IsDestroyed())
            continue;
        scene::GameObject& object = bot->GetGameObject();
        if (!object.ActiveInHierarchy())
            continue;
        // Without a camera each bot is skipped here, and the launch ends at the empty list below.
        if (!camera || !game::Utils::Extensions::IsInScreenBounds(*camera, object.GetTransform().Position()))
            continue;
        if (_missileLauncher.IsTargetHasMissile(object))
            continue;
        candidates.push_back(&object);
    }
    if (candidates.empty()) {
        log::Info("No bots to launch missile");
        return;
    }
    log::Info("Missile launch. Targets amount: {0}", int(candidates.size()));
    // The list is known to hold at least one bot at this point.
    scene::GameObject* target = game::Utils::Extensions::GetRandom(_random, candidates);
    _missileLauncher.Launch(*target, _gameSettings.MissileVelocity(), _gameSettings.ExplosionCooldown());
    TryReload(_gameSettings.MissileReloadCooldown());
    AllowToShoot = false;
    _shootCooldown = _scheduler.Timer(_gameSettings.ShootCooldown(), [this] { AllowToShoot = true; });
}

void PlayerMissileLauncherController::TryReload(float delay) {
    if (!_automaticReload) {
        _reloadCompositeDisposable.Clear();
        return;
    }
    // Each launch adds its own timer: with a delay of 5 s, launches at 0 s and 2 s reload at 5 s
    // and 7 s. The places are read when the timer fires, so a body exchanged meanwhile gets the
    // missile.
    _reloadCompositeDisposable.Add(
        _scheduler.Timer(delay, [this] { _missileLauncher.LoadMissiles(_player.MissileLaunchPlaces(), 1); }));
}

} // namespace game::PlayerLogic

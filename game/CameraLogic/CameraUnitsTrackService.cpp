/*
 * Turns level and fall events into targets for the camera controller. Initialize takes the
 * player's car and subscribes to the two fall streams; after that a level preparation chooses
 * anew, and Tick lets a dead player switch bots. The flag _isCameraOnBot links these paths:
 * FollowRandomBot raises it, OnLevelPrepared lowers it, and the handler for fallen bots acts only
 * while it is up.
 */
#include "game/CameraLogic/CameraUnitsTrackService.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "game/Bots/Bot.h"
#include "game/Bots/BotsController.h"
#include "game/CameraLogic/CameraController.h"
#include "game/Core/GameSettings.h"
#include "game/Levels/PlayerFallTrackService.h"
#include "game/PlayerLogic/Player.h"
#include "game/Utils/Extensions.h"

namespace game::CameraLogic {

CameraUnitsTrackService::CameraUnitsTrackService(game::Levels::PlayerFallTrackService& playerFallTrackService,
                                                 game::Bots::BotsController& botsController,
                                                 CameraController& cameraController,
                                                 game::PlayerLogic::Player& player,
                                                 game::Core::GameSettings& gameSettings,
                                                 engine::Random& random, engine::input::Input& input)
    : _playerFallTrackService(playerFallTrackService), _botsController(botsController),
      _cameraController(cameraController), _player(player), _gameSettings(gameSettings), _random(random),
      _input(input) {}

void CameraUnitsTrackService::Initialize() {
    FollowPlayer();
    _subscriptions.Add(_playerFallTrackService.Fall.Subscribe([this] { FollowRandomBot(); }));
    // The handler does not look at which bot fell, so the camera also moves on when it was
    // following a different one.
    _subscriptions.Add(_botsController.FellDown.Subscribe([this](game::Bots::Bot*) {
        if (_isCameraOnBot)
            FollowRandomBot();
    }));
}

void CameraUnitsTrackService::FollowPlayer() {
    // Without a transform the controller keeps whatever target it had.
    if (engine::scene::Transform* car = _player.Transform())
        _cameraController.SetTarget(*car, HoldTime).StartSequence();
}

void CameraUnitsTrackService::FollowRandomBot() {
    // Raised before the search, so it is up even when no bot is found.
    _isCameraOnBot = true;
    std::vector<game::Bots::Bot*> bots = _botsController.AliveBots(); // a bot that just fell is gone
    // held-back bots wait switched off at a corner: follow one that drives while there is one
    std::vector<game::Bots::Bot*> driving;
    for (game::Bots::Bot* bot : bots)
        if (bot->GetGameObject().ActiveInHierarchy())
            driving.push_back(bot);
    // Narrows the choice only if something is left: of 3 living bots with 1 active, that one is
    // taken; with none active, all 3 stay candidates.
    if (!driving.empty())
        bots = std::move(driving);
    if (bots.empty()) {
        _cameraController.StopAllMovement();
        engine::log::Info("No bots alive to set camera");
        return;
    }
    // The list cannot be empty here, but the draw may return the bot already followed.
    game::Bots::Bot* bot = game::Utils::Extensions::GetRandom(_random, bots);
    _cameraController.SetTarget(bot->GetTransform(), HoldTime).StartSequence();
}

void CameraUnitsTrackService::OnLevelPrepared(const Infrastructure::LevelData&) {
    if (_gameSettings.TestOnlyBotMode) {
        FollowRandomBot();
        return;
    }
    // Lowered so that a falling bot no longer pulls the camera away from the player.
    _isCameraOnBot = false;
    FollowPlayer();
}

void CameraUnitsTrackService::Tick() {
    if (_player.IsDead && (_input.GetKeyDown(engine::input::Key::RightArrow) ||
                           _input.GetKeyDown(engine::input::Key::LeftArrow)))
        FollowRandomBot();
}

} // namespace game::CameraLogic

/*
 * Bot falls, the player's fall, the bonus timer and the L key all lead to FinishLevel, where
 * _isAlreadyFinished lets the first one decide the stage and drops the rest. OnLevelPrepared
 * clears that flag and sets the number of falls needed, so the stage cycle is prepared, released,
 * finished, continued. Continue reads the stored result to choose which stage the levels
 * controller builds.
 */
#include "game/Levels/LevelFinishTrackService.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/rx/FrameScheduler.h"
#include "game/Bots/BotsController.h"
#include "game/Core/GridTriggerComposer.h"
#include "game/Levels/LevelsContainer.h"
#include "game/Levels/LevelsController.h"
#include "game/Levels/PlayerFallTrackService.h"
#include "game/Sound/AudioPlayer.h"

namespace game::Levels {

using Infrastructure::LevelData;

LevelFinishTrackService::LevelFinishTrackService(
    game::Bots::BotsController& botsController, PlayerFallTrackService& playerFallTrackService,
    LevelsController& levelsController, LevelsContainer& levelsContainer,
    game::Core::GridTriggerComposer& gridTriggerComposer, game::Sound::AudioPlayer& audioPlayer,
    engine::rx::FrameScheduler& scheduler, engine::input::Input& input)
    : _botsController(botsController), _playerFallTrackService(playerFallTrackService),
      _levelsController(levelsController), _levelsContainer(levelsContainer),
      _gridTriggerComposer(gridTriggerComposer), _audioPlayer(audioPlayer), _scheduler(scheduler),
      _input(input) {}

void LevelFinishTrackService::Initialize() {
    // These callbacks hold this, so Dispose has to run before the service goes away.
    _compositeDisposable.Add(_levelsController.LevelPrepared().Subscribe(
        [this](const LevelData& level) { OnLevelPrepared(level); }));
    _compositeDisposable.Add(_levelsController.LevelPreparationFinished().Subscribe(
        [this](const LevelData& level) { OnLevelReleased(level); }));
    _compositeDisposable.Add(_botsController.FellDown.Subscribe([this](game::Bots::Bot*) { OnBotFell(); }));
    _compositeDisposable.Add(_playerFallTrackService.Fall.Subscribe([this] { FinishLevel(false); }));
}

void LevelFinishTrackService::Dispose() {
    _compositeDisposable.Dispose();
    _bonusLevelTimerDisposable.Dispose();
}

void LevelFinishTrackService::OnLevelPrepared(const LevelData& levelData) {
    _isAlreadyFinished = false;
    const LevelStaticData* level = _levelsContainer.Level(levelData.Id);
    // A level the container does not know counts as zero bots instead of failing.
    _sessionBotsAmount = level ? level->BotsAmount() : 0;
    _fallenBotsAmount = 0;
    _playerFallTrackService.StartTracking();
}

void LevelFinishTrackService::OnLevelReleased(const LevelData& levelData) {
    _isBonusLevel = levelData.IsBonus;
    // The time runs from the release, not from the preparation, so building the stage costs the
    // player none of it.
    if (_isBonusLevel)
        _bonusLevelTimerDisposable = _scheduler.Timer(BonusLevelTime, [this] { FinishLevel(true); });
}

void LevelFinishTrackService::OnBotFell() {
    _fallenBotsAmount += 1;
    engine::log::Info("Bot fell down, fallen bots amount {0}, needed amount to finish {1}", _fallenBotsAmount,
                      _sessionBotsAmount);
    // With 5 bots to spawn, the fifth fall wins. Bots that fall after a loss are still counted,
    // but FinishLevel ignores them and the next preparation sets the count back to zero.
    if (_fallenBotsAmount >= _sessionBotsAmount) {
        _fallenBotsAmount = 0;
        FinishLevel(true);
    }
}

void LevelFinishTrackService::Tick() {
    if (_input.GetKeyDown(engine::input::Key::L))
        FinishLevel(true);
}

void LevelFinishTrackService::FinishLevel(bool isSuccess) {
    if (_isAlreadyFinished)
        return;
    _bonusLevelTimerDisposable.Dispose();
    _playerFallTrackService.StopTracking();
    // Set before the controller is told, so that a finish raised from inside its notification
    // returns at once.
    _isAlreadyFinished = true;
    _lastResult = isSuccess;
    if (isSuccess)
        _gridTriggerComposer.ToggleTriggers(false);
    else
        _audioPlayer.ToggleEngineSound(false);
    _levelsController.FinishLevel(isSuccess);
    // The board is optional. Without one, nothing here calls Continue.
    if (_showFinishBoard)
        _showFinishBoard(isSuccess, _isBonusLevel, [this] { Continue(); });
}

void LevelFinishTrackService::Continue() {
    _audioPlayer.ToggleEngineSound(true);
    if (_lastResult)
        _levelsController.StartNextLevel();
    else
        _levelsController.RestartLevel();
}

} // namespace game::Levels

#include "game/Levels/LevelsController.h"

#include "engine/core/Log.h"
#include "engine/rx/FrameScheduler.h"
#include "game/Infrastructure/ISaveDataContainer.h"
#include "game/Infrastructure/ISaveDataService.h"
#include "game/Levels/LevelEnvironmentPreparationService.h"
#include "game/Levels/LevelFinishDispatcher.h"

namespace game::Levels {

using Infrastructure::LevelData;

LevelsController::LevelsController(LevelEnvironmentPreparationService& levelEnvironmentPreparationService,
                                   LevelFinishDispatcher& levelFinishDispatcher,
                                   Infrastructure::ISaveDataService& saveDataService,
                                   Infrastructure::ISaveDataContainer& saveDataContainer,
                                   engine::rx::FrameScheduler& scheduler)
    : _levelEnvironmentPreparationService(levelEnvironmentPreparationService),
      _levelFinishDispatcher(levelFinishDispatcher), _saveDataService(saveDataService),
      _saveDataContainer(saveDataContainer), _scheduler(scheduler) {}

void LevelsController::Initialize() {
    _forwarding.Add(_levelEnvironmentPreparationService.LevelPrepared().Subscribe(
        [this](const LevelData& level) { _levelPrepared.OnNext(level); }));
    _forwarding.Add(_levelEnvironmentPreparationService.LevelPreparationFinished().Subscribe(
        [this](const LevelData& level) { _levelPreparationFinished.OnNext(level); }));
}

void LevelsController::Dispose() {
    _compositeDisposable.Dispose();
    _forwarding.Dispose();
}

void LevelsController::PlayerDataInitialized(Infrastructure::GamePlayerData& gamePlayerData) {
    StartLevel(gamePlayerData.LevelData.Id, gamePlayerData.LevelData.SubLevelId, true);
}

void LevelsController::StartLevel(int levelId, int subLevelId, bool isInit) {
    if (_showMainMenu)
        _showMainMenu();
    _compositeDisposable.Add(_scheduler.Timer(0, [this, levelId, subLevelId, isInit] {
        _levelEnvironmentPreparationService.PrepareLevel(levelId, subLevelId, isInit);
    }));
}

void LevelsController::StartNextLevel() {
    StartSavedLevel();
}

void LevelsController::RestartLevel() {
    StartSavedLevel();
}

void LevelsController::StartSavedLevel() {
    const Infrastructure::GamePlayerData* record = _saveDataContainer.GamePlayerData();
    if (!record) {
        engine::log::Error("No saved level to start: the player's record is not loaded");
        return;
    }
    StartLevel(record->LevelData.Id, record->LevelData.SubLevelId, false);
}

void LevelsController::FinishLevel(bool isSuccess) {
    const LevelData& current = _levelEnvironmentPreparationService.CurrentLevel();
    LevelFinishContext context;
    context.LevelData.Id = current.Id;
    context.LevelData.SubLevelId = current.SubLevelId;
    context.LevelData.RawLevelId = current.RawLevelId;
    context.IsSuccess = isSuccess;
    _saveDataService.PreSaveGameData([&context](Infrastructure::GamePlayerData& data) {
        data.LevelData.SubLevelId += 1;
        if (data.LevelData.SubLevelId > SubLevelsPerLevel) {
            data.LevelData.Id += 1;
            data.LevelData.SubLevelId = 1;
        }
        data.LevelData.RawLevelId = context.LevelData.RawLevelId;
    });
    _levelFinishDispatcher.FinishLevel(context);
}

} // namespace game::Levels

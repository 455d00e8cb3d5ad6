/*
 * Drives the loop from the saved position to a prepared stage and back. StartSavedLevel reads the
 * record, StartLevel shows the menu and schedules the preparation, and the preparation's events
 * return through the subscriptions made in Initialize, to be passed on or, after a failure, to
 * move to the next stage. Initialize therefore has to run before the first start, or those events
 * go unheard.
 */
#include "game/Levels/LevelsController.h"

#include "engine/core/Log.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/ui/NoticeBoard.h"
#include "game/Core/LevelNumbers.h"
#include "game/Infrastructure/ISaveDataContainer.h"
#include "game/Infrastructure/ISaveDataService.h"
#include "game/Levels/LevelEnvironmentPreparationService.h"
#include "game/Levels/LevelFinishDispatcher.h"

#include <fmt/format.h>

namespace game::Levels {

using Infrastructure::LevelData;

LevelsController::LevelsController(LevelEnvironmentPreparationService& levelEnvironmentPreparationService,
                                   LevelFinishDispatcher& levelFinishDispatcher,
                                   Infrastructure::ISaveDataService& saveDataService,
                                   Infrastructure::ISaveDataContainer& saveDataContainer,
                                   engine::rx::FrameScheduler& scheduler, engine::ui::NoticeBoard& notices)
    : _levelEnvironmentPreparationService(levelEnvironmentPreparationService),
      _levelFinishDispatcher(levelFinishDispatcher), _saveDataService(saveDataService),
      _saveDataContainer(saveDataContainer), _scheduler(scheduler), _notices(notices) {}

void LevelsController::Initialize() {
    _forwarding.Add(
        _levelEnvironmentPreparationService.LevelPrepared().Subscribe([this](const LevelData& level) {
            // Any prepared stage ends the run of failures; the count is cleared before listeners
            // hear of the stage.
            _failedInARow = 0;
            _levelPrepared.OnNext(level);
        }));
    _forwarding.Add(_levelEnvironmentPreparationService.PreparationFailed().Subscribe(
        [this](const LevelEnvironmentPreparationService::PreparationFailure& failure) {
            OnPreparationFailed(failure.levelId, failure.subLevelId);
        }));
    _forwarding.Add(_levelEnvironmentPreparationService.LevelPreparationFinished().Subscribe(
        [this](const LevelData& level) { _levelPreparationFinished.OnNext(level); }));
}

void LevelsController::Dispose() {
    // The waiting timer captures `this`, so it is cancelled here and cannot start a preparation
    // after disposal.
    _pendingStart.Dispose();
    _forwarding.Dispose();
}

void LevelsController::PlayerDataInitialized(Infrastructure::GamePlayerData& gamePlayerData) {
    StartLevel(gamePlayerData.LevelData.Id, gamePlayerData.LevelData.SubLevelId, true);
}

void LevelsController::StartLevel(int levelId, int subLevelId, bool isInit) {
    if (_showMainMenu)
        _showMainMenu();
    // The numbers are captured by value, so a later change to the record does not alter a start
    // already scheduled.
    _pendingStart.Set(_scheduler.Timer(0, [this, levelId, subLevelId, isInit] {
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

void LevelsController::AdvanceOneStage(LevelData& levelData) {
    levelData.SubLevelId += 1;
    // With ten stages per level, 3-10 becomes 3-11 and then 4-1. At MaxLevelId the Id stays and
    // only the stage returns to 1.
    if (levelData.SubLevelId > SubLevelsPerLevel) {
        if (levelData.Id < game::Core::MaxLevelId) // the last level the game counts to is played again
            levelData.Id += 1;
        levelData.SubLevelId = 1;
    }
}

void LevelsController::OnPreparationFailed(int levelId, int subLevelId) {
    // With a limit of 11, ten failures from 3-1 move the position to 4-1, and an eleventh there
    // stops without moving it. The count is not cleared on stopping, so a later start that fails
    // stops at once too.
    if (++_failedInARow >= MaxFailedInARow) {
        _notices.Show(fmt::format("No stage could be prepared (the last one tried: {}-{}); the log says why",
                                  levelId, subLevelId),
                      10);
        return;
    }
    _notices.Show(fmt::format("Stage {}-{} could not be prepared; here is the next one", levelId, subLevelId),
                  5);
    // The advance must come before StartSavedLevel, which reads the saved position; otherwise the
    // same broken stage would be tried again.
    _saveDataService.PreSaveGameData(
        [](Infrastructure::GamePlayerData& data) { AdvanceOneStage(data.LevelData); });
    StartSavedLevel();
}

void LevelsController::FinishLevel(bool isSuccess) {
    // The finished stage is copied into the context before the save moves on, so listeners learn
    // which stage ended, not the next one.
    const LevelData& current = _levelEnvironmentPreparationService.CurrentLevel();
    LevelFinishContext context;
    context.LevelData.Id = current.Id;
    context.LevelData.SubLevelId = current.SubLevelId;
    context.LevelData.RawLevelId = current.RawLevelId;
    context.IsSuccess = isSuccess;
    // isSuccess plays no part in the advance; it only travels in the context.
    _saveDataService.PreSaveGameData([&context](Infrastructure::GamePlayerData& data) {
        AdvanceOneStage(data.LevelData);
        data.LevelData.RawLevelId = context.LevelData.RawLevelId;
    });
    // Sent after the advance, so a listener that starts the saved level gets the next stage.
    _levelFinishDispatcher.FinishLevel(context);
}

} // namespace game::Levels

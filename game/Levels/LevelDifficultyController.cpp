/*
 * Turns a list of won and lost stages into a win rate, and from that rate sets the grid's lift
 * delay and the bots' ray factor. PlayerDataInitialized fills the list, OnLevelFinish updates it
 * and hands it to the save service, and both set the lift delay at once. The ray factor is written
 * onto spawned bots, so it waits for OnLevelPrepared; a timer armed by LevelStarted lowers it
 * later, unless OnLevelFinish cancels the timer first. SetDifficulty sets both values by hand and
 * leaves the records alone.
 */
#include "game/Levels/LevelDifficultyController.h"

#include "engine/core/Log.h"
#include "engine/rx/FrameScheduler.h"
#include "game/Bots/Bot.h"
#include "game/Bots/BotMovementSensors.h"
#include "game/Bots/BotsSpawnService.h"
#include "game/Core/GameSettings.h"
#include "game/Core/GridTriggerComposer.h"
#include "game/Infrastructure/ISaveDataContainer.h"
#include "game/Infrastructure/ISaveDataService.h"

#include <algorithm>

namespace game::Levels {

LevelDifficultyController::LevelDifficultyController(game::Core::GridTriggerComposer& gridTriggerComposer,
                                                     game::Core::GameSettings& gameSettings,
                                                     Infrastructure::ISaveDataService& saveDataService,
                                                     Infrastructure::ISaveDataContainer& saveDataContainer,
                                                     game::Bots::BotsSpawnService& botsSpawnService,
                                                     engine::rx::FrameScheduler& scheduler)
    : _gridTriggerComposer(gridTriggerComposer), _gameSettings(gameSettings),
      _saveDataService(saveDataService), _saveDataContainer(saveDataContainer),
      _botsSpawnService(botsSpawnService), _scheduler(scheduler) {
    _sessionRecords.reserve(10);
}

float LevelDifficultyController::GetWinRate() const {
    if (_sessionRecords.empty())
        return 0; // a repaired save always has ten records; an empty list reads as no wins
    auto wins = std::count(_sessionRecords.begin(), _sessionRecords.end(), true);
    // Seven wins in ten records give 7 / 10 * 100 = 70: difficulty 2 and a lift delay of 7 s.
    return float(wins) / float(_sessionRecords.size()) * 100.0f;
}

// The limits are tested from the lowest up and belong to the upper step: a rate of exactly 60
// gives 2, exactly 90 gives 4.
int LevelDifficultyController::GetDifficultyByWinRate(float winRate) {
    if (winRate < 60)
        return 1;
    if (winRate < 80)
        return 2;
    if (winRate < 90)
        return 3;
    return 4;
}

std::string LevelDifficultyController::GetDifficultyName(int difficulty) {
    switch (difficulty) {
    case 1:
        return "Easy";
    case 2:
        return "Medium";
    case 3:
        return "Hard";
    case 4:
        return "Super Hard";
    default:
        return "Wrong num of difficulty";
    }
}

// Repeats the limits of GetDifficultyByWinRate and the delays of LiftDelayByDifficulty. Change
// them together, or the same difficulty would get a different delay by hand than by win rate.
float LevelDifficultyController::LiftDelayByWinRate(float winRate) {
    if (winRate < 60)
        return 5;
    if (winRate < 80)
        return 7;
    if (winRate < 90)
        return 8;
    return 9;
}

float LevelDifficultyController::LiftDelayByDifficulty(int difficulty) const {
    switch (difficulty) {
    case 1:
        return 5;
    case 2:
        return 7;
    case 3:
        return 8;
    case 4:
        return 9;
    default:
        return _gameSettings.DelayBetweenLift();
    }
}

float LevelDifficultyController::RayFactorByDifficulty(int difficulty) const {
    // Guards the index below: difficulty 1 reads element 0 and 4 reads element 3, so the settings
    // must hold four factors.
    if (difficulty < 1 || difficulty > 4)
        return 1;
    return _gameSettings.BotsDifficultyRaycastLenghtModifiers()[size_t(difficulty - 1)];
}

// The argument's type picks the overload and its meaning: 3.0f is a win rate and gives 5 s, while
// the int 3 is a difficulty and gives 8 s.
void LevelDifficultyController::UpdateGridPartsLiftDelay(float winRate) {
    _gridTriggerComposer.UpdateDifficulty(LiftDelayByWinRate(winRate));
}

void LevelDifficultyController::UpdateGridPartsLiftDelay(int difficulty) {
    _gridTriggerComposer.UpdateDifficulty(LiftDelayByDifficulty(difficulty));
}

// The factor is stored in each bot's sensors, so a call reaches only the bots spawned by then.
void LevelDifficultyController::SetBotsRayFactor(float factor) {
    for (game::Bots::Bot* bot : _botsSpawnService.SpawnedBots()) // held-back bots included
        if (auto* sensors = bot->MovementSensors())
            sensors->SetRaycastModifiers(factor, factor, factor);
}

void LevelDifficultyController::UpdateBotsDifficulty(int difficulty) {
    SetBotsRayFactor(RayFactorByDifficulty(difficulty));
}

void LevelDifficultyController::ForceLowerBotsDifficulty() {
    SetBotsRayFactor(LoweredRayFactor);
}

void LevelDifficultyController::PlayerDataInitialized(Infrastructure::GamePlayerData& gamePlayerData) {
    const auto& records = gamePlayerData.DifficultySaveData.SessionRecords;
    _sessionRecords.insert(_sessionRecords.end(), records.begin(), records.end());
    const float rate = GetWinRate();
    engine::log::Info("Win Rate is {0}", rate);
    UpdateGridPartsLiftDelay(rate);
}

void LevelDifficultyController::OnLevelPrepared(const Infrastructure::LevelData&) {
    UpdateBotsDifficulty(GetDifficultyByWinRate(GetWinRate()));
}

void LevelDifficultyController::LevelStarted(const Infrastructure::LevelData&) {
    // Dropping the old timer first leaves one countdown, measured from the latest start.
    _botsDifficultyLowerDisposable.Dispose();
    _botsDifficultyLowerDisposable =
        _scheduler.Timer(BotsDifficultyLowerTime, [this] { ForceLowerBotsDifficulty(); });
}

void LevelDifficultyController::OnLevelFinish(const LevelFinishContext& levelFinishContext) {
    _botsDifficultyLowerDisposable.Dispose();
    const bool outcome = levelFinishContext.IsSuccess;
    auto other = std::find(_sessionRecords.begin(), _sessionRecords.end(), !outcome);
    // With no opposite record left, the list and the save stay as they are. The lift delay is
    // still set again, which replaces one chosen through SetDifficulty.
    if (other == _sessionRecords.end()) {
        UpdateGridPartsLiftDelay(GetWinRate());
        return;
    }
    // New results go to the back, so the first match is the oldest. A win after W W L W removes
    // the L and leaves W W W W: the length is kept and the rate goes from 75 to 100.
    _sessionRecords.erase(other);
    _sessionRecords.push_back(outcome);
    const float rate = GetWinRate();
    std::vector<bool> records = _sessionRecords;
    _saveDataService.PreSaveGameData([&](Infrastructure::GamePlayerData& data) {
        data.DifficultySaveData.SessionRecords = records;
        data.DifficultySaveData.WinRate = rate;
    });
    UpdateGridPartsLiftDelay(rate);
}

// A pending timer keeps running, so the bots' factor set here still drops to LoweredRayFactor when
// it fires.
void LevelDifficultyController::SetDifficulty(int difficulty) {
    UpdateGridPartsLiftDelay(difficulty);
    UpdateBotsDifficulty(difficulty);
}

} // namespace game::Levels

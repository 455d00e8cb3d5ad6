#pragma once
// Follows the player's win rate over the recent stages (the saved SessionRecords, oldest first) and sets
// two knobs from it: the tiles' lift delay and the bots' probe length factor.
//
//   difficulty  name          win rate      lift delay  ray factor
//   1           "Easy"        below 60      5 s         BotsDifficultyRaycastLenghtModifiers[0]
//   2           "Medium"      60 to < 80    7 s         [1]
//   3           "Hard"        80 to < 90    8 s         [2]
//   4           "Super Hard"  90 and above  9 s         [3]
//   other       "Wrong num of difficulty"   DelayBetweenLift, factor 1
//
// A finished stage replaces the oldest record of the other outcome with its own (so each result moves the
// rate 10 points toward it, and a result equal to every record changes nothing) and saves the records
// and the rate. 50 s after a stage starts every bot becomes short-sighted (factor 0.5) until the next
// stage is prepared.
#include "engine/di/Lifecycle.h"
#include "engine/rx/Disposable.h"
#include "game/Infrastructure/IPlayerDataInitializeListener.h"
#include "game/Levels/ILevelFinishedListener.h"
#include "game/Levels/ILevelPreparedListener.h"
#include "game/Levels/ILevelStartListener.h"

#include <string>
#include <vector>

namespace engine::rx {
class FrameScheduler;
}
namespace game::Bots {
class BotsSpawnService;
}
namespace game::Core {
class GameSettings;
class GridTriggerComposer;
} // namespace game::Core
namespace game::Infrastructure {
class ISaveDataContainer;
class ISaveDataService;
} // namespace game::Infrastructure

namespace game::Levels {

class LevelDifficultyController : public Infrastructure::IPlayerDataInitializeListener,
                                  public ILevelPreparedListener,
                                  public ILevelStartListener,
                                  public ILevelFinishedListener {
public:
    static constexpr float BotsDifficultyLowerTime = 50; // s after a stage's start
    static constexpr float LoweredRayFactor = 0.5f;

    LevelDifficultyController(game::Core::GridTriggerComposer& gridTriggerComposer,
                              game::Core::GameSettings& gameSettings,
                              Infrastructure::ISaveDataService& saveDataService,
                              Infrastructure::ISaveDataContainer& saveDataContainer,
                              game::Bots::BotsSpawnService& botsSpawnService,
                              engine::rx::FrameScheduler& scheduler);
    LevelDifficultyController(const LevelDifficultyController&) = delete;
    LevelDifficultyController& operator=(const LevelDifficultyController&) = delete;

    void PlayerDataInitialized(Infrastructure::GamePlayerData& gamePlayerData) override;
    void OnLevelPrepared(const Infrastructure::LevelData& levelData) override;
    void LevelStarted(const Infrastructure::LevelData& levelData) override;
    void OnLevelFinish(const LevelFinishContext& levelFinishContext) override;

    // By hand (the developer overlay's four buttons): the lift delay and the bots' factor of `difficulty`.
    void SetDifficulty(int difficulty);

    float GetWinRate() const;
    static int GetDifficultyByWinRate(float winRate);
    static std::string GetDifficultyName(int difficulty);
    static float LiftDelayByWinRate(float winRate);
    float LiftDelayByDifficulty(int difficulty) const;
    float RayFactorByDifficulty(int difficulty) const;

    const std::vector<bool>& SessionRecords() const { return _sessionRecords; }
    bool IsLoweringPending() const { return !_botsDifficultyLowerDisposable.IsDisposed(); }

private:
    void UpdateGridPartsLiftDelay(float winRate);
    void UpdateGridPartsLiftDelay(int difficulty);
    void UpdateBotsDifficulty(int difficulty);
    void ForceLowerBotsDifficulty();
    void SetBotsRayFactor(float factor);

    game::Core::GridTriggerComposer& _gridTriggerComposer;
    game::Core::GameSettings& _gameSettings;
    Infrastructure::ISaveDataService& _saveDataService;
    Infrastructure::ISaveDataContainer& _saveDataContainer;
    game::Bots::BotsSpawnService& _botsSpawnService;
    engine::rx::FrameScheduler& _scheduler;
    std::vector<bool> _sessionRecords;
    engine::rx::Disposable _botsDifficultyLowerDisposable;
};

} // namespace game::Levels

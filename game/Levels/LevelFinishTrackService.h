#pragma once
// Decides when a stage ends and ends it once: won when as many bots have fallen as the level spawns (the
// sum of its entries' AmountToSpawn), or when the bonus stage's 31-s timer runs out after the release;
// lost when the player falls. The L key wins the stage (a development key).
//
// At the end: tile processing off after a win, the engine sound off after a loss, then
// LevelsController::FinishLevel (saved advance, notification, store written), then the finish board
// (given by the composition, SetShowFinishBoard) with the continue action: Continue, then the board hides.
#include "engine/di/Lifecycle.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/Disposable.h"
#include "game/Infrastructure/LevelData.h"

#include <functional>

namespace engine::input {
class Input;
}
namespace engine::rx {
class FrameScheduler;
}
namespace game::Bots {
class BotsController;
}
namespace game::Core {
class GridTriggerComposer;
}
namespace game::Sound {
class AudioPlayer;
}

namespace game::Levels {

class LevelsContainer;
class LevelsController;
class PlayerFallTrackService;

class LevelFinishTrackService : public engine::di::IInitializable,
                                public engine::di::ITickable,
                                public engine::di::IDisposable {
public:
    static constexpr float BonusLevelTime = 31; // s the player must survive on the bonus stage

    LevelFinishTrackService(game::Bots::BotsController& botsController,
                            PlayerFallTrackService& playerFallTrackService,
                            LevelsController& levelsController, LevelsContainer& levelsContainer,
                            game::Core::GridTriggerComposer& gridTriggerComposer,
                            game::Sound::AudioPlayer& audioPlayer, engine::rx::FrameScheduler& scheduler,
                            engine::input::Input& input);
    LevelFinishTrackService(const LevelFinishTrackService&) = delete;
    LevelFinishTrackService& operator=(const LevelFinishTrackService&) = delete;

    void Initialize() override;
    void Tick() override;
    void Dispose() override;

    // Shows the finish board of a stage (won, bonus stage) and registers `continueAction` as its
    // continue; false when there is no board (the stage then ends without one).
    using ShowFinishBoard =
        std::function<bool(bool isSuccess, bool isBonusLevel, std::function<void()> continueAction)>;
    void SetShowFinishBoard(ShowFinishBoard show) { _showFinishBoard = std::move(show); }
    bool HasFinishBoard() const { return bool(_showFinishBoard); }

    void FinishLevel(bool isSuccess);
    // The finish board's continue: the engine sound back on, then the next stage after a win or the
    // same saved position (already the next stage) after a loss.
    void Continue();

    bool IsAlreadyFinished() const { return _isAlreadyFinished; }
    bool IsBonusLevel() const { return _isBonusLevel; }
    bool LastResult() const { return _lastResult; }
    int SessionBotsAmount() const { return _sessionBotsAmount; }
    int FallenBotsAmount() const { return _fallenBotsAmount; }

private:
    void OnLevelPrepared(const Infrastructure::LevelData& levelData);
    void OnLevelReleased(const Infrastructure::LevelData& levelData);
    void OnBotFell();

    game::Bots::BotsController& _botsController;
    PlayerFallTrackService& _playerFallTrackService;
    LevelsController& _levelsController;
    LevelsContainer& _levelsContainer;
    game::Core::GridTriggerComposer& _gridTriggerComposer;
    game::Sound::AudioPlayer& _audioPlayer;
    engine::rx::FrameScheduler& _scheduler;
    engine::input::Input& _input;
    int _sessionBotsAmount = 0;
    int _fallenBotsAmount = 0;
    bool _isAlreadyFinished = false;
    bool _isBonusLevel = false;
    bool _lastResult = false;
    ShowFinishBoard _showFinishBoard;
    engine::rx::Disposable _bonusLevelTimerDisposable;
    engine::rx::CompositeDisposable _compositeDisposable;
};

} // namespace game::Levels

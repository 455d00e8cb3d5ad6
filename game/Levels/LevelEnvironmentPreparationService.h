#pragma once
// Builds each stage on the arena and releases it.
//
// PrepareLevel(levelId, subLevelId, isInit), a routine:
//   tile processing off; the last stage's level objects removed; the floor reset unless isInit; 500 ms;
//   the level chosen (saved numbers past the last level mapped by LevelsContainer::MapLevelId, log
//   "Level to load {0}"); its level objects (and on stage 10 its bonus objects) placed; unless stage 10
//   or TestSoloMode its bots spawned on the first free spawn points, each entry keeping its last bot
//   back at a random corner point (none in TestOnlyBotMode); the player's car placed on the next free
//   point, frozen (or, in TestOnlyBotMode, switched off); the current level written; LevelPrepared and
//   the level-prepared notification.
// A stage that cannot be built (no such level, an unknown template, no free spawn point) is logged as an
// error, whatever was placed is removed again, and PreparationFailed says so (the levels controller
// moves on from it) instead of the prepared notifications.
//
// OnLevelStart() dispatches the level start; FinishPreparation() releases the cars (tiles, input,
// physics, bots' driving) and emits LevelPreparationFinished. OnLevelFinish stops the player's car and,
// after a win, removes the bots (after a loss they drive on until the next stage is built).
//
// Held-back bots come in on a despawn that leaves at most two bots, at corner points off the game
// camera's screen. While some still wait and at most two bots remain, the entry is retried every
// RetryHiddenBotsInterval seconds: otherwise, with every corner on screen at the last despawn, no despawn
// would ever come again and the stage could not be won.
#include "engine/async/RoutineOwner.h"
#include "engine/di/Lifecycle.h"
#include "engine/render/Camera.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/Subject.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/Infrastructure/LevelData.h"
#include "game/Levels/ILevelFinishedListener.h"
#include "game/Levels/ILevelStarter.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Random;
}
namespace engine::async {
class Routine;
class RoutineScheduler;
} // namespace engine::async
namespace engine::di {
class Scope;
}
namespace engine::rx {
class FrameScheduler;
}
namespace game::Bots {
class Bot;
class BotsSpawnService;
} // namespace game::Bots
namespace game::Core {
class GameSettings;
class GridTriggerComposer;
} // namespace game::Core
namespace game::Grid {
class GridDataContainer;
class Point;
} // namespace game::Grid
namespace game::PlayerLogic {
class Player;
class PlayerMissileLauncherController;
} // namespace game::PlayerLogic
namespace game::Sound {
class AudioPlayer;
}

namespace game::Levels {

class IPickedMoneyListener;
class LevelPrepareDispatcher;
class LevelStartDispatcher;
class LevelsContainer;
struct LevelStaticData;

class LevelEnvironmentPreparationService : public engine::di::IInitializable,
                                           public ILevelFinishedListener,
                                           public game::Levels::ILevelStarter {
public:
    static constexpr int PrepareDelayMs = 500;
    static constexpr float SpawnPointBusyTime = 2;      // s a bot's spawn point stays busy
    static constexpr float PlayerLift = 0.2f;           // the car is placed this much above its point
    static constexpr float RetryHiddenBotsInterval = 1; // s
    static constexpr size_t HiddenBotsEntryCount = 2;   // held-back bots come in at this many bots or fewer
    static constexpr int BonusSubLevelId = 10;

    // The collaborators of the stage (the game camera is the origin camera container's).
    struct Services {
        LevelsContainer& levelsContainer;
        game::Grid::GridDataContainer& gridDataContainer;
        game::Bots::BotsSpawnService& botsSpawnService;
        game::Core::GridTriggerComposer& gridTriggerComposer;
        game::PlayerLogic::Player& player;
        game::Core::GameSettings& gameSettings;
        LevelPrepareDispatcher& levelPrepareDispatcher;
        LevelStartDispatcher& levelStartDispatcher;
        game::PlayerLogic::PlayerMissileLauncherController& playerMissileLauncherController;
        engine::scene::Handle<engine::render::Camera> camera; // held-back bots enter where it does not see
        game::Sound::AudioPlayer& audioPlayer;
        engine::rx::FrameScheduler& scheduler;
        engine::async::RoutineScheduler& routines;
        engine::Random& random;
        engine::di::Scope& scope; // level objects are instantiated through it (injected)
        IPickedMoneyListener* pickedMoneyListener = nullptr; // the score, told of every pick-up
    };

    explicit LevelEnvironmentPreparationService(Services services);
    ~LevelEnvironmentPreparationService() override;
    LevelEnvironmentPreparationService(const LevelEnvironmentPreparationService&) = delete;
    LevelEnvironmentPreparationService& operator=(const LevelEnvironmentPreparationService&) = delete;

    void Initialize() override;
    void PrepareLevel(int levelId, int subLevelId, bool isInit);
    void FinishPreparation() override;
    void OnLevelStart() override;
    void OnLevelFinish(const LevelFinishContext& levelFinishContext) override;

    // Public steps of the preparation. Each returns false (with an error line) when it cannot finish.
    bool PreparePlayer();
    bool SpawnMobs(int levelId);
    void ClearLevel();
    void ClearBots();

    struct PreparationFailure {
        int levelId = 0, subLevelId = 0; // the saved numbers asked for
        std::string why;
    };
    engine::rx::Subject<PreparationFailure>& PreparationFailed() { return _preparationFailed; }

    const Infrastructure::LevelData& CurrentLevel() const { return _currentLevel; }
    engine::rx::Subject<Infrastructure::LevelData>& LevelPrepared() { return _levelPrepared; }
    engine::rx::Subject<Infrastructure::LevelData>& LevelPreparationFinished() {
        return _levelPreparationFinished;
    }

    size_t HiddenBotsCount() const { return _hiddenBots.size(); }
    size_t SpawnedObjectsCount() const { return _spawnedObjects.size(); }
    bool IsPreparing() const { return _preparing.RunningCount() > 0; }
    bool IsRetryingHiddenBots() const { return !_hiddenBotsRetry.IsDisposed(); }
    game::Grid::Point* PlayerLastFreePoint() const;

private:
    engine::async::Routine Prepare(int levelId, int subLevelId, bool isInit);
    bool Build(int levelId, int subLevelId);
    void ForceGridPartFall();
    bool SpawnLevelObjects(const LevelStaticData& levelData, bool bonus);
    game::Grid::Point* FirstFreeSpawnPoint() const;
    void FreePointLater(game::Grid::Point& point);
    engine::Quat FacingMiddle(const engine::Vec3& from) const;
    void OnBotDespawned();
    void BringInHiddenBots();
    void Fail(const std::string& why);
    void OnMoneyPickedUp();

    Services _s;
    std::vector<engine::scene::Handle<engine::scene::GameObject>> _spawnedObjects;
    engine::rx::CompositeDisposable _pickUps; // the placed pick-ups' PickedUp subscriptions
    std::deque<engine::scene::Handle<game::Bots::Bot>> _hiddenBots;
    engine::scene::Handle<game::Grid::Point> _playerLastFreePoint; // an arena marker: goes with the arena
    Infrastructure::LevelData _currentLevel;
    int _failedLevelId = 0;
    std::string _failure; // why the last Build failed
    engine::rx::Subject<PreparationFailure> _preparationFailed;
    engine::rx::Subject<Infrastructure::LevelData> _levelPrepared;
    engine::rx::Subject<Infrastructure::LevelData> _levelPreparationFinished;
    // the 2-s timers that free a bot's spawn point; fired ones are dropped as new ones come
    struct PointTimer {
        engine::rx::Disposable handle;
        bool fired = false;
    };
    std::vector<std::shared_ptr<PointTimer>> _pointTimers;
    engine::rx::Disposable _despawnSubscription;
    engine::rx::Disposable _hiddenBotsRetry;
    engine::async::RoutineOwner _preparing;
};

} // namespace game::Levels

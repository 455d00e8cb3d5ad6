#pragma once
// Starts stages, asks the preparation to build them and turns the end of a stage into the saved advance
// and the level-finish notification.
//
// Progression: every finished stage, won or lost, moves the saved position one stage on (after stage 10
// the next level begins at stage 1), so a lost stage is not played again; both continue actions start the
// saved position. The saved RawLevelId becomes the finished stage's running number.
//
// A stage that cannot be prepared is skipped: the player is told on screen, the saved position moves one
// stage on and that stage is prepared for the menu, so the game never waits on a stage that will not
// come; after MaxFailedInARow such stages in a row it stops trying and says so.
//
// The main menu (given by the composition, SetShowMainMenu) shows each stage before it is prepared; its
// start button starts it.
#include "engine/di/Lifecycle.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/SerialDisposable.h"
#include "engine/rx/Subject.h"
#include "game/Core/LevelNumbers.h"
#include "game/Infrastructure/IPlayerDataInitializeListener.h"
#include "game/Infrastructure/LevelData.h"

#include <functional>

namespace engine::rx {
class FrameScheduler;
}
namespace engine::ui {
class NoticeBoard;
}
namespace game::Infrastructure {
class ISaveDataContainer;
class ISaveDataService;
} // namespace game::Infrastructure

namespace game::Levels {

class LevelEnvironmentPreparationService;
class LevelFinishDispatcher;

class LevelsController : public engine::di::IInitializable,
                         public engine::di::IDisposable,
                         public Infrastructure::IPlayerDataInitializeListener {
public:
    static constexpr int SubLevelsPerLevel = game::Core::SubLevelsPerLevel;
    static constexpr int MaxFailedInARow = SubLevelsPerLevel + 1; // a whole broken level is passed over

    LevelsController(LevelEnvironmentPreparationService& levelEnvironmentPreparationService,
                     LevelFinishDispatcher& levelFinishDispatcher,
                     Infrastructure::ISaveDataService& saveDataService,
                     Infrastructure::ISaveDataContainer& saveDataContainer,
                     engine::rx::FrameScheduler& scheduler, engine::ui::NoticeBoard& notices);
    LevelsController(const LevelsController&) = delete;
    LevelsController& operator=(const LevelsController&) = delete;

    void Initialize() override;
    void Dispose() override;
    void PlayerDataInitialized(Infrastructure::GamePlayerData& gamePlayerData) override;

    // The preparation runs in a later frame (a 0-s timer).
    void StartLevel(int levelId, int subLevelId, bool isInit);
    void StartNextLevel();
    void RestartLevel();
    void FinishLevel(bool isSuccess);
    // The saved position one stage on: after stage SubLevelsPerLevel the next level's first stage.
    static void AdvanceOneStage(Infrastructure::LevelData& levelData);
    // Shows the main menu (looked up through the pop-up service); the pop-ups' composition sets it.
    void SetShowMainMenu(std::function<void()> showMainMenu) { _showMainMenu = std::move(showMainMenu); }

    engine::rx::Subject<Infrastructure::LevelData>& LevelPrepared() { return _levelPrepared; }
    engine::rx::Subject<Infrastructure::LevelData>& LevelPreparationFinished() {
        return _levelPreparationFinished;
    }

private:
    void StartSavedLevel();
    void OnPreparationFailed(int levelId, int subLevelId);

    LevelEnvironmentPreparationService& _levelEnvironmentPreparationService;
    LevelFinishDispatcher& _levelFinishDispatcher;
    Infrastructure::ISaveDataService& _saveDataService;
    Infrastructure::ISaveDataContainer& _saveDataContainer;
    engine::rx::FrameScheduler& _scheduler;
    engine::ui::NoticeBoard& _notices;
    int _failedInARow = 0;
    // the pending preparation timer: one at a time, so a long run keeps no handle per stage played (a
    // newer start replaces one not yet begun)
    engine::rx::SerialDisposable _pendingStart;
    engine::rx::CompositeDisposable _forwarding;
    engine::rx::Subject<Infrastructure::LevelData> _levelPrepared;
    engine::rx::Subject<Infrastructure::LevelData> _levelPreparationFinished;
    std::function<void()> _showMainMenu;
};

} // namespace game::Levels

#pragma once
// INTERIM: the finish board's continue, until the finish pop-up lands (its issue replaces this folder and
// its one registration in LevelsInstaller). With no finish board, every finished stage runs the board's
// continue action ContinueDelay seconds after the finish, with one log line. In a scene without the main
// menu (whose start button is the game's start) it also presses start on every prepared stage the way the
// button does: OnLevelStart at once (with the game camera view) and, StartCountdown seconds later,
// FinishPreparation.
#include "engine/di/Lifecycle.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/Disposable.h"
#include "game/Levels/ILevelFinishedListener.h"

#include <functional>

namespace engine::di {
class Scope;
}
namespace engine::rx {
class FrameScheduler;
}
namespace game::Levels {
class LevelEnvironmentPreparationService;
class LevelFinishTrackService;
class LevelsController;
} // namespace game::Levels

namespace game::Interim {

class InterimStart : public engine::di::IInitializable,
                     public engine::di::IDisposable,
                     public game::Levels::ILevelFinishedListener {
public:
    static constexpr float StartCountdown = 1.5f; // s from the start press to the release
    static constexpr float ContinueDelay = 2.0f;  // s from the finish to the continue action

    // The level services are looked up in `scope` at Initialize: this is one of the level-finish
    // listeners, so it cannot take the controller (which takes the finish dispatcher) at construction.
    InterimStart(engine::di::Scope& scope, engine::rx::FrameScheduler& scheduler,
                 std::function<void()> showGameCameraView = {});
    InterimStart(const InterimStart&) = delete;
    InterimStart& operator=(const InterimStart&) = delete;

    void Initialize() override;
    void Dispose() override;
    void OnLevelFinish(const game::Levels::LevelFinishContext& levelFinishContext) override;

    int StagesFinished() const { return _stagesFinished; }

private:
    engine::di::Scope& _scope;
    game::Levels::LevelsController* _levelsController = nullptr;
    game::Levels::LevelEnvironmentPreparationService* _levelEnvironmentPreparationService = nullptr;
    game::Levels::LevelFinishTrackService* _levelFinishTrackService = nullptr;
    engine::rx::FrameScheduler& _scheduler;
    std::function<void()> _showGameCameraView;
    engine::rx::CompositeDisposable _subscriptions;
    engine::rx::Disposable _release;
    engine::rx::Disposable _continue;
    int _stagesFinished = 0;
};

} // namespace game::Interim

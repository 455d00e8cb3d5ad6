/*
 * Stands in for the player's presses between stages, using scheduler timers. Initialize looks up
 * the level services and, when no ILevelStarter is registered, subscribes to prepared levels so
 * that each one is started and released after a countdown. OnLevelFinish schedules the continue
 * action, whichever way the start is handled. Dispose drops the subscription and both timers,
 * whose callbacks capture this.
 */
#include "game/Interim/InterimStart.h"

#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/rx/FrameScheduler.h"
#include "game/Levels/ILevelStarter.h"
#include "game/Levels/LevelEnvironmentPreparationService.h"
#include "game/Levels/LevelFinishTrackService.h"
#include "game/Levels/LevelsController.h"

namespace game::Interim {

InterimStart::InterimStart(engine::di::Scope& scope, engine::rx::FrameScheduler& scheduler,
                           std::function<void()> showGameCameraView)
    : _scope(scope), _scheduler(scheduler), _showGameCameraView(std::move(showGameCameraView)) {}

void InterimStart::Initialize() {
    _levelsController = _scope.TryResolve<game::Levels::LevelsController>();
    _levelEnvironmentPreparationService =
        _scope.TryResolve<game::Levels::LevelEnvironmentPreparationService>();
    _levelFinishTrackService = _scope.TryResolve<game::Levels::LevelFinishTrackService>();
    // One missing service is enough to give up on starting stages. OnLevelFinish checks the track
    // service on its own, so the continue still works if that one was found.
    if (!_levelsController || !_levelEnvironmentPreparationService || !_levelFinishTrackService) {
        engine::log::Error("Interim start: the level services are missing, stages will not start");
        return;
    }
    // With the main menu in the scene its start button starts the stages; only the continue stays here.
    if (_scope.CanResolve<game::Levels::ILevelStarter>())
        return;
    // The order matters to what the player sees: camera view first, then OnLevelStart, and
    // FinishPreparation only 1.5 seconds later.
    _subscriptions.Add(_levelsController->LevelPrepared().Subscribe([this](const Infrastructure::LevelData&) {
        if (_showGameCameraView)
            _showGameCameraView();
        _levelEnvironmentPreparationService->OnLevelStart();
        _release = _scheduler.Timer(StartCountdown,
                                    [this] { _levelEnvironmentPreparationService->FinishPreparation(); });
    }));
}

void InterimStart::Dispose() {
    _subscriptions.Dispose();
    _release.Dispose();
    _continue.Dispose();
}

void InterimStart::OnLevelFinish(const game::Levels::LevelFinishContext& levelFinishContext) {
    // Counted before the service check, so StagesFinished goes up even when nothing can continue
    // the stage.
    ++_stagesFinished;
    if (!_levelFinishTrackService)
        return;
    // Copied out because the context is only a reference and the timer runs 2 seconds later. Both
    // values serve the log line alone: a win and a loss continue the same way.
    const bool won = levelFinishContext.IsSuccess;
    const int stage = levelFinishContext.LevelData.RawLevelId;
    _continue = _scheduler.Timer(ContinueDelay, [this, won, stage] {
        engine::log::Info("Interim start: stage {0} {1}, continuing", stage, won ? "won" : "lost");
        _levelFinishTrackService->Continue();
    });
}

} // namespace game::Interim

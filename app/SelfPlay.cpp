#include "app/SelfPlay.h"

#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/runtime/Engine.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/Bots/BotsController.h"
#include "game/Infrastructure/Installers/GameStartup.h"
#include "game/Levels/LevelEnvironmentPreparationService.h"
#include "game/Levels/LevelFinishTrackService.h"
#include "game/Levels/LevelsController.h"
#include "game/TutorialLogic/TutorialService.h"
#include "game/UI/DefaultReactiveButton.h"
#include "game/UI/MainMenuUIPopUp.h"
#include "game/UI/PopUpService.h"

#include <fmt/format.h>

#include <ostream>

namespace app {

std::string SelfPlay::Describe(const StageResult& r) {
    return fmt::format("stage {}-{} (#{}): {} in {:.1f} s of game time, {} of {} bots fallen", r.levelId,
                       r.subLevelId, r.rawLevelId, r.won ? "won" : "lost", r.seconds, r.botsFallen,
                       r.botsInStage);
}

SelfPlay::SelfPlay(engine::runtime::Engine& engine, game::Infrastructure::GameStartup& startup, int stages,
                   std::ostream& out)
    : _engine(engine), _startup(startup), _stages(stages), _out(out) {
    _frames = engine.Scheduler().EveryUpdate([this] { Update(); });
}

SelfPlay::~SelfPlay() = default;

bool SelfPlay::FindScene() {
    engine::di::Scope* scope = _startup.SceneScope();
    if (!scope)
        return false;
    _sceneFound = true;
    auto* popUps = scope->TryResolve<game::UI::PopUpService>();
    auto* levels = scope->TryResolve<game::Levels::LevelsController>();
    _preparation = scope->TryResolve<game::Levels::LevelEnvironmentPreparationService>();
    _finish = scope->TryResolve<game::Levels::LevelFinishTrackService>();
    _tutorial = scope->TryResolve<game::TutorialLogic::TutorialService>();
    if (popUps)
        popUps->TryGetPopUp(_menu);
    if (!_menu || !levels || !_preparation || !_finish) {
        engine::log::Error("Self-play: the scene lacks the main menu or the level services; nothing to play");
        _engine.App().RequestQuit();
        return true;
    }
    _subscriptions.Add(
        levels->LevelPreparationFinished().Subscribe([this](const game::Infrastructure::LevelData&) {
            _releasedAt = _engine.GetTime().TimeSinceStart();
            _botsFallen = 0;
        }));
    // a stage that cannot be prepared ends the run: a script waiting for stages must not wait forever
    _subscriptions.Add(_preparation->PreparationFailed().Subscribe(
        [this](const game::Levels::LevelEnvironmentPreparationService::PreparationFailure& failure) {
            if (_failure.empty())
                _failure = fmt::format("stage {}-{} could not be prepared: {}", failure.levelId,
                                       failure.subLevelId, failure.why);
            engine::log::Error("Self-play: {0}", _failure);
            _out << "self-play stopped: " << _failure << std::endl;
            _engine.App().RequestQuit();
        }));
    if (auto* bots = scope->TryResolve<game::Bots::BotsController>())
        _subscriptions.Add(bots->FellDown.Subscribe([this](game::Bots::Bot*) {
            if (!_wasFinished) // the fall that ends the stage counts; the ones after it do not
                ++_botsFallen;
        }));
    return true;
}

void SelfPlay::Update() {
    if (!_sceneFound && !FindScene())
        return;
    if (!_menu || !_finish)
        return;
    bool finished = _finish->IsAlreadyFinished();
    if (finished && !_wasFinished) {
        const auto& level = _preparation->CurrentLevel();
        StageResult result{level.Id,
                           level.SubLevelId,
                           level.RawLevelId,
                           _finish->LastResult(),
                           _engine.GetTime().TimeSinceStart() - _releasedAt,
                           _botsFallen,
                           _finish->IsBonusLevel() ? 0 : _finish->SessionBotsAmount()};
        std::string line = Describe(result);
        engine::log::Info("Self-play: {0}", line);
        _out << line << std::endl;
        ++_stagesPlayed;
        if (_onStage)
            _onStage(result);
        if (_stages > 0 && _stagesPlayed >= _stages)
            _engine.App().RequestQuit();
    }
    _wasFinished = finished;
    PressWhatIsThere();
}

void SelfPlay::PressWhatIsThere() {
    double now = _engine.GetTime().TimeSinceStart();
    if (now - _lastPress < PressPause)
        return;
    auto& events = _engine.Ui().Events();
    auto press = [&](game::UI::DefaultReactiveButton* button) {
        engine::ui::Button* engineButton = button ? button->GetButton() : nullptr;
        if (!engineButton || !engineButton->IsInteractable())
            return false;
        _lastPress = now;
        return events.SimulateClick(*engineButton);
    };
    if (_tutorial && _tutorial->IsOpen()) {
        press(_tutorial->NextButton());
        return;
    }
    auto* group = _menu->GetCanvasGroup();
    if (group && group->Interactable() && group->Alpha() >= 1)
        press(_menu->ProceedButton());
}

} // namespace app

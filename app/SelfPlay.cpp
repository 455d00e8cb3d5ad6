#include "app/SelfPlay.h"

#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/runtime/Engine.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/Bots/BotsController.h"
#include "game/Infrastructure/GamePlayerData.h"
#include "game/Infrastructure/ISaveDataContainer.h"
#include "game/Infrastructure/Installers/GameStartup.h"
#include "game/Integrations/AdsPlacements.h"
#include "game/Integrations/AdsService.h"
#include "game/Levels/LevelEnvironmentPreparationService.h"
#include "game/Levels/LevelFinishTrackService.h"
#include "game/Levels/LevelsController.h"
#include "game/ScoreLogic/ScoreController.h"
#include "game/TutorialLogic/TutorialService.h"
#include "game/UI/DefaultReactiveButton.h"
#include "game/UI/FinishLevelPopUp.h"
#include "game/UI/MainMenuUIPopUp.h"
#include "game/UI/MissileGetRewardButton.h"
#include "game/UI/MissileRewardPopUp.h"
#include "game/UI/PopUpService.h"
#include "game/UI/RewardRoulette.h"

#include <fmt/format.h>

#include <ostream>

namespace app {

std::string SelfPlay::Describe(const StageResult& r) {
    std::string line = fmt::format("stage {}-{} (#{}): {} in {:.1f} s of game time, {} of {} bots fallen",
                                   r.levelId, r.subLevelId, r.rawLevelId, r.won ? "won" : "lost", r.seconds,
                                   r.botsFallen, r.botsInStage);
    if (r.playerInPlay)
        line += fmt::format(", place {} of {}", r.place, r.cars);
    else
        line += ", player out of play";
    if (r.rouletteModifier > 0)
        line += fmt::format(", roulette x{} {}", r.rouletteModifier, r.adWatched ? "watched" : "no ad");
    return line + fmt::format(", money {}", r.money);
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
    _score = scope->TryResolve<game::ScoreLogic::ScoreController>();
    if (popUps) {
        popUps->TryGetPopUp(_menu);
        popUps->TryGetPopUp(_board);
        popUps->TryGetPopUp(_missilePanel); // optional: a scene without it plays without missiles
    }
    if (!_menu || !_board || !levels || !_preparation || !_finish) {
        engine::log::Error("Self-play: the scene lacks the main menu, the finish board or the level "
                           "services; nothing to play");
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
    // the board is left by its continue, pressed or simulated after a watched ad (which then pays)
    if (auto* proceed = _board->ProceedButton())
        _subscriptions.Add(proceed->Clicked().Subscribe([this] {
            if (_onBoard)
                _leftTimer = _engine.Scheduler().Timer(0, [this] { OnBoardLeft(); });
        }));
    if (auto* ads = game::Integrations::AdsService::Instance())
        _subscriptions.Add(ads->RewardReceived.Subscribe([this](const std::string& placement) {
            if (_onBoard && placement == game::Integrations::AdsPlacements::REWARDED_GET_ROULETTE)
                _pending.adWatched = true;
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
    if (finished && !_wasFinished)
        OnFinished();
    _wasFinished = finished;
    PressWhatIsThere();
}

void SelfPlay::OnFinished() {
    const auto& level = _preparation->CurrentLevel();
    StageResult r;
    r.levelId = level.Id;
    r.subLevelId = level.SubLevelId;
    r.rawLevelId = level.RawLevelId;
    r.won = _finish->LastResult();
    r.seconds = _engine.GetTime().TimeSinceStart() - _releasedAt;
    r.botsFallen = _botsFallen;
    r.botsInStage = _finish->IsBonusLevel() ? 0 : _finish->SessionBotsAmount();
    r.playerInPlay = !_startup.Settings().TestOnlyBotMode;
    if (_score) { // the places are the scores' order now that they are the rewards
        auto ranked = _score->ScoreDatas();
        r.cars = int(ranked.size());
        for (size_t i = 0; i < ranked.size(); ++i)
            if (ranked[i]->IsPlayer)
                r.place = int(i) + 1;
    }
    r.money = Money();
    _pending = r;
    _onBoard = true;
    ++_finishes;
    // two boards of three stop the roulette, each at another moment of its swing
    _stopRoulette = _finishes % 3 != 0;
    _stopAt = _engine.GetTime().TimeSinceStart() + 1.0 + 0.37 * (_finishes % 5);
    if (_onStage)
        _onStage(r);
}

void SelfPlay::OnBoardLeft() {
    if (!_onBoard)
        return;
    _onBoard = false;
    _missilesTried = false;
    _pending.money = Money(); // the extra of a watched ad is paid right after the continue
    std::string line = Describe(_pending);
    engine::log::Info("Self-play: {0}", line);
    _out << line << std::endl;
    ++_stagesPlayed;
    if (_stages > 0 && _stagesPlayed >= _stages)
        _engine.App().RequestQuit();
}

int SelfPlay::Money() const {
    auto* save = _startup.ProjectScope().TryResolve<game::Infrastructure::ISaveDataContainer>();
    const auto* data = save ? save->GamePlayerData() : nullptr;
    return data ? data->Money : 0;
}

bool SelfPlay::Press(game::UI::DefaultReactiveButton* button) {
    engine::ui::Button* engineButton = button ? button->GetButton() : nullptr;
    if (!engineButton || !engineButton->IsInteractable() || !button->GetGameObject().ActiveInHierarchy())
        return false;
    _lastPress = _engine.GetTime().TimeSinceStart();
    return _engine.Ui().Events().SimulateClick(*engineButton);
}

void SelfPlay::PressWhatIsThere() {
    double now = _engine.GetTime().TimeSinceStart();
    if (now - _lastPress < PressPause)
        return;
    if (_tutorial && _tutorial->IsOpen()) {
        Press(_tutorial->NextButton());
        return;
    }
    if (_onBoard) {
        auto* roulette = _board->Roulette();
        if (_stopRoulette && roulette && roulette->IsArrowActive()) {
            if (now >= _stopAt && Press(roulette->StopButton()))
                _pending.rouletteModifier = roulette->Modifier();
            return; // the ad it may show continues by itself once watched
        }
        Press(_board->ProceedButton()); // a test ad over the board takes the tap instead
        return;
    }
    auto* group = _menu->GetCanvasGroup();
    const bool menuUp = group && group->Interactable() && group->Alpha() >= 1;
    // every other stage the player's car takes a missile load through the panel before the start
    if (_missilePanel && !_startup.Settings().TestOnlyBotMode && _finishes % 2 == 0 && !_missilesTried) {
        auto* panelGroup = _missilePanel->GetCanvasGroup();
        if (panelGroup && panelGroup->Interactable()) {
            // still fading in: wait; a tap on the menu's buttons now would land on the panel over them (in
            // a landscape window its GET lies over START)
            if (panelGroup->Alpha() < 1)
                return;
            _missilesTried = true;
            if (!Press(_missilePanel->GetButton()))
                Press(_missilePanel->ProceedButton()); // no free load and no ad: close it
            return;
        }
        if (menuUp && Press(_menu->MissilesRewardButton()))
            return;
    }
    if (menuUp)
        Press(_menu->ProceedButton());
}

} // namespace app

/*
 * Runs the menu from its opening to the start of a stage. PlayerDataInitialized hooks up the
 * tutorial and the missile button, OnLevelPrepared unlocks the start button, and Show sets each
 * part from the saved tutorial flag and the availability flags. A tap on start hides the menu and
 * goes to StartGame, either directly or by way of the tutorial and OnTutorialFinished. The flag
 * _levelReady ties preparation and display together, so the two may come in either order.
 */
#include "game/UI/MainMenuUIPopUp.h"

#include "engine/di/Scope.h"
#include "engine/rx/FrameScheduler.h"
#include "game/Infrastructure/ISaveDataContainer.h"
#include "game/Infrastructure/ISaveDataService.h"
#include "game/Levels/ILevelStarter.h"
#include "game/ScoreLogic/MoneyView.h"
#include "game/ScoreLogic/SessionPlayersNameViewController.h"
#include "game/Sound/AudioPlayer.h"
#include "game/UI/CameraPlacementService.h"
#include "game/UI/DefaultReactiveButton.h"
#include "game/UI/ITutorial.h"
#include "game/UI/LevelsProgressView.h"
#include "game/UI/MissileRewardPopUp.h"
#include "game/UI/PopUpService.h"
#include "game/UI/PreparationCooldownViewUI.h"

namespace game::UI {

void MainMenuUIPopUp::SetParts(const Parts& parts) {
    _preparationCooldownView = parts.preparationCooldownView;
    _levelsProgressView = parts.levelsProgressView;
    _shopButton = parts.shopButton;
    _missilesRewardButton = parts.missilesRewardButton;
}

DefaultReactiveButton* MainMenuUIPopUp::MissilesRewardButton() const {
    return _missilesRewardButton.Get();
}
DefaultReactiveButton* MainMenuUIPopUp::ShopButton() const {
    return _shopButton.Get();
}
PreparationCooldownViewUI* MainMenuUIPopUp::PreparationCooldownView() const {
    return _preparationCooldownView.Get();
}
LevelsProgressView* MainMenuUIPopUp::ProgressView() const {
    return _levelsProgressView.Get();
}

// The three scene components are also kept in handles, and the code below reaches them only
// through those. The other services stay plain pointers and must outlive their use by the menu.
void MainMenuUIPopUp::Init(const Services& services) {
    _services = services;
    _tutorial = services.tutorial;
    _moneyView = services.moneyView;
    _sessionNames = services.sessionNames;
}

// Each service is optional: the methods below check for null before using one, so the menu also
// runs in a scene without some of them.
void MainMenuUIPopUp::Inject(engine::di::Resolver& resolver) {
    Services services;
    services.levelStarter = resolver.TryResolve<game::Levels::ILevelStarter>();
    services.popUpService = resolver.TryResolve<PopUpService>();
    services.saveDataContainer = resolver.TryResolve<game::Infrastructure::ISaveDataContainer>();
    services.saveDataService = resolver.TryResolve<game::Infrastructure::ISaveDataService>();
    services.tutorial = resolver.TryResolve<ITutorial>();
    services.scheduler = resolver.TryResolve<engine::rx::FrameScheduler>();
    services.cameraPlacementService = resolver.TryResolve<CameraPlacementService>();
    services.moneyView = resolver.TryResolve<game::ScoreLogic::MoneyView>();
    services.sessionNames = resolver.TryResolve<game::ScoreLogic::SessionPlayersNameViewController>();
    Init(services);
}

void MainMenuUIPopUp::Start() {
    SetActive(_missilesRewardButton.Get(), false);
    OnSucceedButtonClicked([this] { OnStartButtonClicked(); });
    // The shop button opens the shop once the shop pop-up exists (it stays inactive until then).
    SetSessionNamesState(false);
}

void MainMenuUIPopUp::SetShopAvailable(bool available) {
    _shopAvailable = available;
    SetActive(_shopButton.Get(), IsTutorialShown() && _shopAvailable); // also when the menu shows already
}

void MainMenuUIPopUp::SetMoneyViewState(bool state) {
    if (auto* view = _moneyView.Get())
        view->SetState(state);
}

void MainMenuUIPopUp::SetSessionNamesState(bool state) {
    if (auto* names = _sessionNames.Get())
        names->SetViewState(state);
}

// The tutorial and click callbacks capture this, so they are dropped before the menu goes.
// Disposing the timer also keeps a pending release from firing after the menu is gone.
void MainMenuUIPopUp::OnDestroy() {
    _tutorialFinished.Dispose();
    _missilesClicks.Dispose();
    _finishPreparationTimer.Dispose();
    PopUp::OnDestroy();
}

// No container or no data yet counts as not shown, which keeps the extra buttons off and sends a
// start through the tutorial.
bool MainMenuUIPopUp::IsTutorialShown() const {
    const auto* data = _services.saveDataContainer ? _services.saveDataContainer->GamePlayerData() : nullptr;
    return data && data->IsTutorialShown;
}

void MainMenuUIPopUp::SetActive(DefaultReactiveButton* button, bool active) {
    if (button)
        button->GetGameObject().SetActive(active);
}

void MainMenuUIPopUp::PlayerDataInitialized(game::Infrastructure::GamePlayerData& gamePlayerData) {
    if (auto* tutorial = _tutorial.Get())
        _tutorialFinished = tutorial->TutorialFinished().Subscribe([this] { OnTutorialFinished(); });
    // The missile button opens the missile panel, when the scene has one.
    MissileRewardPopUp* panel = nullptr;
    // Only the panel's presence is noted here; the missile button itself is switched on by the
    // next Show.
    _missilesRewardAvailable = _services.popUpService && _services.popUpService->TryGetPopUp(panel);
    if (auto* missiles = _missilesRewardButton.Get())
        _missilesClicks = missiles->Clicked().Subscribe([this] {
            // The panel is looked up again on each tap, so no pointer to it is held between taps.
            MissileRewardPopUp* found = nullptr;
            if (_services.popUpService && _services.popUpService->TryGetPopUp(found))
                found->Show();
        });
    SetMoneyViewState(gamePlayerData.IsTutorialShown);
    SetActive(_shopButton.Get(), gamePlayerData.IsTutorialShown && _shopAvailable);
}

void MainMenuUIPopUp::OnLevelPrepared(const game::Infrastructure::LevelData& levelData) {
    if (auto* view = _levelsProgressView.Get())
        view->OnLevelPrepared(levelData);
    // The flag serves a Show that comes later, the Enable below a menu that is already open.
    _levelReady = true;
    if (auto* start = ProceedButton())
        start->Enable();
}

void MainMenuUIPopUp::Show() {
    bool tutorialShown = IsTutorialShown();
    SetMoneyViewState(tutorialShown);
    SetActive(_missilesRewardButton.Get(), tutorialShown && _missilesRewardAvailable);
    SetActive(_shopButton.Get(), tutorialShown && _shopAvailable);
    if (auto* player = game::Sound::AudioPlayer::Instance())
        player->SetEngineVolume(true);
    if (auto* joystick = _joystick.Get())
        joystick->SetActive(false);
    if (auto* start = ProceedButton()) {
        // StartGame switched this object off, so each Show has to bring it back before setting its
        // state.
        start->GetGameObject().SetActive(true);
        if (_levelReady)
            start->Enable();
        else
            start->Disable();
    }
    EnableSmooth();
}

void MainMenuUIPopUp::Hide() {
    DisableSmooth();
}

void MainMenuUIPopUp::OnStartButtonClicked() {
    // The prepared stage is now used up: the next Show keeps start disabled until another
    // OnLevelPrepared.
    _levelReady = false;
    if (auto* player = game::Sound::AudioPlayer::Instance())
        player->SetEngineVolume(false);
    Hide();
    bool tutorialShown = IsTutorialShown();
    if (_services.cameraPlacementService)
        _services.cameraPlacementService->ShowGameCameraView();
    SetMoneyViewState(false);
    if (tutorialShown) {
        SetSessionNamesState(true);
        StartGame();
        return;
    }
    // The start pauses here: StartGame is reached when the tutorial reports its end through the
    // subscription made in PlayerDataInitialized.
    if (auto* tutorial = _tutorial.Get())
        tutorial->ShowTutorial();
    else
        OnTutorialFinished(); // a scene without a tutorial starts at once
}

void MainMenuUIPopUp::OnTutorialFinished() {
    SetSessionNamesState(true);
    // IsTutorialShown looks for this flag, so later starts take the direct path.
    if (_services.saveDataService)
        _services.saveDataService->PreSaveGameData([](auto& data) { data.IsTutorialShown = true; });
    StartGame();
}

void MainMenuUIPopUp::StartGame() {
    if (auto* joystick = _joystick.Get())
        joystick->SetActive(true);
    // The button goes at once instead of fading with the rest of the menu.
    SetActive(ProceedButton(), false);
    if (auto* countdown = _preparationCooldownView.Get())
        countdown->StartCountdown(_startCountdownTime);
    // Copied to a local so that the timer's callback captures the starter and not the menu.
    game::Levels::ILevelStarter* starter = _services.levelStarter;
    // Half the count in seconds, matching a countdown that runs at double speed: 3 gives 1.5 s.
    // The factor is a double, so odd counts keep their half; changing the countdown's speed means
    // changing it here too.
    if (_services.scheduler)
        _finishPreparationTimer = _services.scheduler->Timer(_startCountdownTime * 0.5, [starter] {
            if (starter)
                starter->FinishPreparation();
        });
    if (starter)
        starter->OnLevelStart();
}

} // namespace game::UI

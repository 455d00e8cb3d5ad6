#pragma once
// The menu over the arena before each stage: the level progress, the sound switch, the start button and,
// once the tutorial has been seen, the money counter and the shop and missile buttons (kept off until
// their pop-ups exist).
//
// Start: the engine sound back to full, the menu hides (inert at once, 1-s fade), the camera moves to the
// game view, the money counter hides; on the first launch the tutorial runs first. The bots' name labels
// show once the stage starts (after the tutorial); the menu hides them when it starts up. Then the joystick
// comes on, the countdown shows 3, 2, 1 at double speed, the level start is announced at once and the cars
// are released 1.5 s later. Nothing waits for the menu's fade-out.
//
// Safe form: the menu is shown before its stage is built (the build takes half a second), so until the
// stage is prepared the start button is shown disabled (dimmed, deaf to taps); a tap in that half second
// would otherwise start and release a stage that is not there yet.
#include "engine/di/IInjectable.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/Infrastructure/IPlayerDataInitializeListener.h"
#include "game/Levels/ILevelPreparedListener.h"
#include "game/UI/PopUp.h"

namespace engine::rx {
class FrameScheduler;
}
namespace game::Infrastructure {
class ISaveDataContainer;
class ISaveDataService;
} // namespace game::Infrastructure
namespace game::Levels {
class ILevelStarter;
}
namespace game::ScoreLogic {
class MoneyView;
class SessionPlayersNameViewController;
} // namespace game::ScoreLogic

namespace game::UI {

class CameraPlacementService;
class DefaultReactiveButton;
class ITutorial;
class LevelsProgressView;
class PopUpService;
class PreparationCooldownViewUI;

class MainMenuUIPopUp : public PopUp,
                        public game::Infrastructure::IPlayerDataInitializeListener,
                        public game::Levels::ILevelPreparedListener,
                        public engine::di::IInjectable {
public:
    static constexpr int DefaultStartCountdownTime = 3;

    // The screen's parts (scene data); the start button is the pop-up's proceed button.
    struct Parts {
        PreparationCooldownViewUI* preparationCooldownView = nullptr;
        LevelsProgressView* levelsProgressView = nullptr;
        DefaultReactiveButton* shopButton = nullptr;
        DefaultReactiveButton* missilesRewardButton = nullptr;
    };
    void SetParts(const Parts& parts);
    // The on-screen joystick's object (the input service's joystick): off in the menu, on in play.
    void SetJoystick(engine::scene::GameObject* joystick) { _joystick = joystick; }

    struct Services {
        game::Levels::ILevelStarter* levelStarter = nullptr;
        PopUpService* popUpService = nullptr;
        game::Infrastructure::ISaveDataContainer* saveDataContainer = nullptr;
        game::Infrastructure::ISaveDataService* saveDataService = nullptr;
        ITutorial* tutorial = nullptr;
        CameraPlacementService* cameraPlacementService = nullptr;
        engine::rx::FrameScheduler* scheduler = nullptr;
        game::ScoreLogic::MoneyView* moneyView = nullptr;
        game::ScoreLogic::SessionPlayersNameViewController* sessionNames = nullptr;
    };
    void Init(const Services& services);
    void Inject(engine::di::Resolver& resolver) override;

    void Show() override;
    void Hide() override;
    void PlayerDataInitialized(game::Infrastructure::GamePlayerData& gamePlayerData) override;
    void OnLevelPrepared(const game::Infrastructure::LevelData& levelData) override;

    DefaultReactiveButton* MissilesRewardButton() const;
    DefaultReactiveButton* ShopButton() const;
    PreparationCooldownViewUI* PreparationCooldownView() const;
    LevelsProgressView* ProgressView() const;
    void SetStartCountdownTime(int seconds) { _startCountdownTime = seconds; }
    int StartCountdownTime() const { return _startCountdownTime; }
    // The shop and missile panels switch their buttons on when they are registered.
    void SetShopAvailable(bool available);
    void SetMissilesRewardAvailable(bool available) { _missilesRewardAvailable = available; }

    void Start() override;
    void OnDestroy() override;

private:
    bool IsTutorialShown() const;
    void OnStartButtonClicked();
    void OnTutorialFinished();
    void StartGame();
    static void SetActive(DefaultReactiveButton* button, bool active);
    void SetMoneyViewState(bool state);
    void SetSessionNamesState(bool state);

    engine::scene::Handle<PreparationCooldownViewUI> _preparationCooldownView;
    engine::scene::Handle<DefaultReactiveButton> _shopButton;
    engine::scene::Handle<LevelsProgressView> _levelsProgressView;
    engine::scene::Handle<DefaultReactiveButton> _missilesRewardButton;
    engine::scene::Handle<engine::scene::GameObject> _joystick;
    int _startCountdownTime = DefaultStartCountdownTime;
    bool _shopAvailable = false;
    bool _missilesRewardAvailable = false;
    bool _levelReady = false; // prepared and not started yet

    Services _services;
    engine::scene::Handle<ITutorial> _tutorial; // a scene component: the handle tells when it is gone
    engine::scene::Handle<game::ScoreLogic::MoneyView> _moneyView;
    engine::scene::Handle<game::ScoreLogic::SessionPlayersNameViewController> _sessionNames;
    engine::rx::Disposable _tutorialFinished;
    engine::rx::Disposable _missilesClicks;
    engine::rx::Disposable _finishPreparationTimer;
};

} // namespace game::UI

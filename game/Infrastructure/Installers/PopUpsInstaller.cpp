#include "game/Infrastructure/Installers/PopUpsInstaller.h"

#include "engine/core/Time.h"
#include "engine/di/Scope.h"
#include "engine/scene/World.h"
#include "game/Customization/Shop/SkinUiViewController.h"
#include "game/Infrastructure/ISaveDataContainer.h"
#include "game/Integrations/AnalyticsChoice.h"
#include "game/Integrations/AnalyticsService.h"
#include "game/Integrations/LocalEventLog.h"
#include "game/Integrations/RateUsService.h"
#include "game/Joystick/SimpleJoystick.h"
#include "game/Levels/ILevelStarter.h"
#include "game/Levels/LevelEnvironmentPreparationService.h"
#include "game/Levels/LevelFinishTrackService.h"
#include "game/Levels/LevelsController.h"
#include "game/TutorialLogic/TutorialService.h"
#include "game/UI/FinishLevelPopUp.h"
#include "game/UI/ITutorial.h"
#include "game/UI/MainMenuUIPopUp.h"
#include "game/UI/PopUpService.h"
#include "game/UI/PopUpsParent.h"

#include <chrono>
#include <memory>

namespace game::Infrastructure::Installers {

namespace {

// The start button's two steps, answered by the level preparation.
class LevelPreparationStarter : public game::Levels::ILevelStarter {
public:
    explicit LevelPreparationStarter(game::Levels::LevelEnvironmentPreparationService& preparation)
        : _preparation(preparation) {}
    void OnLevelStart() override { _preparation.OnLevelStart(); }
    void FinishPreparation() override { _preparation.FinishPreparation(); }

private:
    game::Levels::LevelEnvironmentPreparationService& _preparation;
};

// Lets the levels controller show the main menu at every level start, the menu being found through the
// pop-up service as every pop-up is. Eager: it is in place before the player data starts the first level.
class MainMenuShowLink {
public:
    MainMenuShowLink(game::Levels::LevelsController& levelsController, game::UI::PopUpService& popUpService) {
        levelsController.SetShowMainMenu([&popUpService] {
            game::UI::MainMenuUIPopUp* menu = nullptr;
            if (popUpService.TryGetPopUp(menu))
                menu->Show();
        });
    }
};

// The finish tracking's board: FinishLevelPopUp found through the pop-up service, set up and shown, with
// the continue action (the next stage, then the board hides) as its proceed action.
class FinishBoardShowLink {
public:
    FinishBoardShowLink(game::Levels::LevelFinishTrackService& finishTracking,
                        game::UI::PopUpService& popUpService) {
        finishTracking.SetShowFinishBoard(
            [&popUpService](bool isSuccess, bool isBonusLevel, std::function<void()> continueAction) {
                game::UI::FinishLevelPopUp* board = nullptr;
                if (!popUpService.TryGetPopUp(board))
                    return false;
                board->Setup(isSuccess, isBonusLevel);
                board->Show();
                board->OnSucceedButtonClicked([&popUpService, continueAction = std::move(continueAction)] {
                    continueAction();
                    popUpService.HidePopUp<game::UI::FinishLevelPopUp>(false);
                });
                return true;
            });
    }
};

} // namespace

// Rows in the order of the composition table; the ones still to come are listed where they belong.
namespace {

// The analytics and the rating check: listed here, after the score and the money and before the pop-ups,
// because that is where they hear the level finish. Events go to the local event log in the save folder
// (nothing with --analytics off), stamped with wall time in a window and game time headless. The service
// hears the shop's unlocks from the start.
void BindAnalytics(engine::di::Scope& scope, const SceneContext& context) {
    using namespace game::Integrations;
    AnalyticsChoice choice;
    if (!context.Roots().empty())
        if (auto* set = context.Roots().front()->GetWorld().Systems().Get<AnalyticsChoice>())
            choice = *set;
    engine::scene::Handle<game::Customization::SkinUiViewController> shop(
        context.Find<game::Customization::SkinUiViewController>());
    scope.Bind<AnalyticsService>()
        .AsEager()
        .FromFactory([choice, shop](engine::di::Resolver& r) {
            std::unique_ptr<IAnalyticsBackend> backend;
            if (choice.enabled && !choice.folder.empty())
                backend = std::make_unique<LocalEventLog>(choice.folder / LocalEventLog::FileName);
            else
                backend = std::make_unique<NoAnalyticsBackend>();
            AnalyticsService::Clock clock;
            if (choice.gameClock) {
                engine::Time& time = r.Resolve<engine::Time>();
                clock = [&time] { return time.TimeSinceStart(); };
            } else {
                clock = [] {
                    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
                        .count();
                };
            }
            auto service = std::make_unique<AnalyticsService>(r.Resolve<ISaveDataContainer>(),
                                                              std::move(backend), std::move(clock));
            if (auto* live = shop.Get())
                service->ListenToUnlocks(live->CustomUnlocked());
            return service;
        })
        .WithInterfaces<engine::di::IInitializable, game::Levels::ILevelStartListener,
                        game::Levels::ILevelFinishedListener>();
    scope.Bind<RateUsService>().AsEager().WithInterfaces<game::Levels::ILevelFinishedListener>();
}

} // namespace

void PopUpsInstaller::InstallBindings(engine::di::Scope& scope, const SceneContext& context) {
    BindAnalytics(scope, context);
    if (auto* tutorial = context.Require<game::TutorialLogic::TutorialService>())
        scope.BindInstance(*tutorial).WithInterfaces<game::UI::ITutorial>(); // the menu shows it

    // Every PopUp under the pop-ups parent (inactive ones included), then the separately listed ones
    // (none so far).
    std::vector<engine::scene::Handle<game::UI::PopUp>> popUps;
    engine::scene::Handle<engine::scene::GameObject> parent;
    if (auto* popUpsParent = context.Require<game::UI::PopUpsParent>()) {
        parent = popUpsParent->GetGameObject();
        for (game::UI::PopUp* popUp :
             popUpsParent->GetGameObject().GetComponentsInChildren<game::UI::PopUp>(true))
            popUps.emplace_back(popUp);
    }
    scope.Bind<game::UI::PopUpService>()
        .FromFactory([popUps, parent](engine::di::Resolver&) {
            std::vector<game::UI::PopUp*> live;
            for (const auto& popUp : popUps)
                if (popUp)
                    live.push_back(popUp.Get());
            return std::make_unique<game::UI::PopUpService>(live, parent.Get());
        })
        .WithInterfaces<IPlayerDataInitializeListener, game::Levels::ILevelPreparedListener,
                        game::Levels::ILevelFinishedListener>();

    // What the menu's start button drives, and the joystick it switches (the input service's joystick).
    scope.Bind<game::Levels::ILevelStarter, LevelPreparationStarter>()
        .WithArgs<game::Levels::LevelEnvironmentPreparationService>();
    scope.Bind<MainMenuShowLink>()
        .AsEager()
        .WithArgs<game::Levels::LevelsController, game::UI::PopUpService>();
    if (context.Find<game::UI::FinishLevelPopUp>())
        scope.Bind<FinishBoardShowLink>()
            .AsEager()
            .WithArgs<game::Levels::LevelFinishTrackService, game::UI::PopUpService>();
    if (auto* menu = context.Find<game::UI::MainMenuUIPopUp>())
        if (auto* joystick = context.Find<game::Joystick::SimpleJoystick>())
            menu->SetJoystick(&joystick->GetGameObject());
}

} // namespace game::Infrastructure::Installers

#include "game/Infrastructure/Installers/PopUpsInstaller.h"

#include "engine/di/Scope.h"
#include "game/Joystick/SimpleJoystick.h"
#include "game/Levels/ILevelStarter.h"
#include "game/Levels/LevelEnvironmentPreparationService.h"
#include "game/Levels/LevelsController.h"
#include "game/TutorialLogic/TutorialService.h"
#include "game/UI/ITutorial.h"
#include "game/UI/MainMenuUIPopUp.h"
#include "game/UI/PopUpService.h"
#include "game/UI/PopUpsParent.h"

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

} // namespace

// Rows in the order of the composition table; the ones still to come are listed where they belong.
void PopUpsInstaller::InstallBindings(engine::di::Scope& scope, const SceneContext& context) {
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
    if (auto* menu = context.Find<game::UI::MainMenuUIPopUp>())
        if (auto* joystick = context.Find<game::Joystick::SimpleJoystick>())
            menu->SetJoystick(&joystick->GetGameObject());
}

} // namespace game::Infrastructure::Installers

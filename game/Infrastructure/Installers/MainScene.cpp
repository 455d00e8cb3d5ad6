/*
 * Creates the objects of the scene "Main" and ties a dependency scope to each load of it. The
 * constructor registers the build function and sets two hooks; from then on the scene manager
 * drives the work. The objects have to exist first, because the installers choose their rows by
 * searching the scene for them. The scene-built hook then fills and builds the scope, and the
 * after-activation hook initializes that same scope, reached through _sceneScope.
 */
#include "game/Infrastructure/Installers/MainScene.h"

#include "engine/di/Scope.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/Bots/BotsSceneBuilder.h"
#include "game/CameraLogic/CameraRigBuilder.h"
#include "game/Customization/Shop/ShopBuilder.h"
#include "game/Grid/ArenaBuilder.h"
#include "game/Infrastructure/Installers/AllBotsInstaller.h"
#include "game/Infrastructure/Installers/LevelsInstaller.h"
#include "game/Infrastructure/Installers/MainInstaller.h"
#include "game/Infrastructure/Installers/PlayerInstaller.h"
#include "game/Infrastructure/Installers/PopUpsInstaller.h"
#include "game/Integrations/TestAdCardBuilder.h"
#include "game/Joystick/JoystickBuilder.h"
#include "game/Levels/LevelObjectTemplates.h"
#include "game/PlayerLogic/PlayerCarBuilder.h"
#include "game/TutorialLogic/TutorialBuilder.h"
#include "game/UI/FinishLevelPopUpBuilder.h"
#include "game/UI/GraphicsQualityButton.h"
#include "game/UI/MainMenuBuilder.h"
#include "game/UI/MainMenuUIPopUp.h"
#include "game/UI/MissileRewardPopUpBuilder.h"
#include "game/UI/PausePanelBuilder.h"
#include "game/UI/RouletteModifierValues.h"
#include "game/Vehicle/VehicleBehaviourSettings.h"

namespace game::Infrastructure {

namespace {

// The view of the arena until the camera area brings its own cameras.
void BuildPlaceholderCamera(engine::scene::World& world) {
    auto& camera = world.CreateObject("Main Camera");
    // From 14 up and 14 back, a 45 degree tilt is the one that aims at the world origin, since
    // height and distance are equal.
    camera.GetTransform().SetPosition({0, 14, -14});
    camera.GetTransform().SetRotation(engine::math::Euler(45, 0, 0));
    camera.AddComponent<engine::render::Camera>();
}

} // namespace

// The table is made once, on the first call, and lives until the program ends, so callers may keep
// the reference.
const std::vector<MainScene::Installer>& MainScene::InstallerOrder() {
    static const std::vector<Installer> order = {
        {"LevelsInstaller", &Installers::LevelsInstaller::InstallBindings},
        {"MainInstaller", &Installers::MainInstaller::InstallBindings},
        {"PlayerInstaller", &Installers::PlayerInstaller::InstallBindings},
        {"PopUpsInstaller", &Installers::PopUpsInstaller::InstallBindings},
        {"AllBotsInstaller", &Installers::AllBotsInstaller::InstallBindings},
    };
    return order;
}

void MainScene::Build(engine::scene::World& world) {
    // One call per game area, in the order their objects should appear in the hierarchy.
    BuildPlaceholderCamera(world);
    game::Grid::ArenaBuilder::Build(world);
    game::PlayerLogic::PlayerCarBuilder::Build(
        world, world.Systems().Get<game::Vehicle::VehicleBehaviourSettings>(), {0, 0.55f, 0});
    game::Joystick::JoystickBuilder::Build(world);
    // MainInstaller finds these holders by the name constants of CameraRigBuilder, so a renamed
    // object would cost the scene its camera rows.
    game::CameraLogic::CameraRigBuilder::Build(world); // the chase camera and the menu and shop views
    game::Bots::BotsSceneBuilder::Build(world);        // bot templates, the spawn service (G key)
    game::Levels::LevelObjectTemplates::Register(world.Templates()); // trampolines and coins
    // the pop-ups: main menu and start countdown, then the tutorial overlay above them
    game::UI::MainMenuUIPopUp& menu = game::UI::MainMenuBuilder::Build(world);
    // The screens hang under the root taken from the menu, which is why the menu is built before
    // them.
    game::UI::FinishLevelPopUpBuilder::Build(
        world, game::UI::MainMenuBuilder::ScreensRoot(menu),
        world.Systems().Get<game::UI::RouletteModifierValuesDictionary>());
    game::Customization::ShopBuilder::Build(world, game::UI::MainMenuBuilder::ScreensRoot(menu));
    game::UI::MissileRewardPopUpBuilder::Build(world, game::UI::MainMenuBuilder::ScreensRoot(menu));
    game::TutorialLogic::TutorialBuilder::Build(world, game::UI::MainMenuBuilder::ScreensRoot(menu));
    // the pause button in play and the pause panel, with the graphics choice in a window
    game::UI::GraphicsQualityButton::AddTo(game::UI::PausePanelBuilder::Build(world));
    game::Integrations::TestAdCardBuilder::Build(world); // the test ad network's card, above the pop-ups
}

void MainScene::InstallBindings(engine::di::Scope& sceneScope, const Installers::SceneContext& context) {
    for (const Installer& installer : InstallerOrder())
        installer.install(sceneScope, context);
}

MainScene::MainScene(engine::scene::SceneManager& scenes, engine::di::Scope& projectScope)
    : _scenes(scenes), _projectScope(projectScope) {
    // This lambda captures nothing, so unlike the two hooks below it does not depend on this
    // object staying alive.
    _scenes.Register(Name, [](engine::scene::World& world) { Build(world); });
    _scenes.SetSceneBuiltHook(
        [this](const std::string& name, const std::vector<engine::scene::GameObject*>& roots) {
            OnSceneBuilt(name, roots);
        });
    _scenes.SetAfterActivationHook(
        [this](const std::string& name, const std::vector<engine::scene::GameObject*>&) {
            OnAfterActivation(name);
        });
}

MainScene::~MainScene() {
    // The hooks hold this, so they are emptied before the object goes. The scene scope is not
    // destroyed here; it remains a child of the project scope.
    _scenes.SetSceneBuiltHook({});
    _scenes.SetAfterActivationHook({});
}

void MainScene::OnSceneBuilt(const std::string& sceneName,
                             const std::vector<engine::scene::GameObject*>& roots) {
    if (sceneName != Name)
        return;
    // On the first load the pointer is null and there is nothing to destroy. Later the old scope
    // goes before its successor of the same name is created.
    if (_sceneScope && !_projectScope.IsDisposed()) // a second load of the scene replaces its scope
        _projectScope.DestroyChild(*_sceneScope);
    _sceneScope = &_projectScope.CreateChild(Name);
    // The context is a local, gone when this function returns, while a service that is not eager
    // may be created later. Factories therefore capture pointers or handles taken from it, not the
    // context.
    Installers::SceneContext context(sceneName, roots);
    InstallBindings(*_sceneScope, context);
    // Has to wait for the last installer, since eager services reach across them:
    // MissilesBoosterTrackService from MainInstaller needs the PopUpService of PopUpsInstaller.
    _sceneScope->Build();
    for (engine::scene::GameObject* root : roots)
        _sceneScope->InjectGameObject(*root);
}

void MainScene::OnAfterActivation(const std::string& sceneName) {
    // The name check keeps another scene's activation from initializing this scope again.
    if (sceneName == Name && _sceneScope)
        _sceneScope->Initialize();
}

} // namespace game::Infrastructure

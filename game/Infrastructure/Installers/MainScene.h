#pragma once
// The level scene "Main": its objects (one build call per game area) and its container scope.
//
// When "Main" loads (engine/scene/SceneManager.h has the steps) the scene-built hook makes the scene scope
// "Main" as a child of the project scope, runs the scene's installers in their order, builds the scope
// (eager singles) and injects every object of the scene; after the objects' Awake/OnEnable the
// after-activation hook runs the scope's Initialize calls. Then the load reports completion.
//
// Installer order: LevelsInstaller, MainInstaller, PlayerInstaller, PopUpsInstaller, AllBotsInstaller. It
// fixes the order of the listener arrays (and of the Initialize calls): at level finish the level clean-up
// (LevelsInstaller) runs before the score controller (MainInstaller), the score controller before the money
// service (PlayerInstaller), and the save (project scope) last. docs/game-flow.md says more.
#include "game/Infrastructure/Installers/SceneContext.h"

#include <string>
#include <vector>

namespace engine::di {
class Scope;
}
namespace engine::scene {
class GameObject;
class SceneManager;
class World;
} // namespace engine::scene

namespace game::Infrastructure {

class MainScene {
public:
    static constexpr const char* Name = "Main";

    using InstallFunction = void (*)(engine::di::Scope&, const Installers::SceneContext&);
    struct Installer {
        const char* name;
        InstallFunction install;
    };
    static const std::vector<Installer>& InstallerOrder();

    // Creates the scene's objects: one build function per game area, each adding its part of the scene.
    static void Build(engine::scene::World& world);
    // Runs the scene's installers, in order, into `sceneScope`.
    static void InstallBindings(engine::di::Scope& sceneScope, const Installers::SceneContext& context);

    // Registers "Main" with `scenes` and takes the scene manager's hooks; the scene scope is a child of
    // `projectScope`. Both must outlive this object.
    MainScene(engine::scene::SceneManager& scenes, engine::di::Scope& projectScope);
    ~MainScene();
    MainScene(const MainScene&) = delete;
    MainScene& operator=(const MainScene&) = delete;

    // The scene scope once "Main" has been built; nullptr before.
    engine::di::Scope* SceneScope() const { return _sceneScope; }

private:
    void OnSceneBuilt(const std::string& sceneName, const std::vector<engine::scene::GameObject*>& roots);
    void OnAfterActivation(const std::string& sceneName);

    engine::scene::SceneManager& _scenes;
    engine::di::Scope& _projectScope;
    engine::di::Scope* _sceneScope = nullptr; // a child of the project scope, replaced here only
};

} // namespace game::Infrastructure

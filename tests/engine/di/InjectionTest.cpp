/*
 * Shows how a di::Scope and a scene World cooperate: the scope supplies dependencies to components
 * while the world creates, wakes and updates them. Components and services append to one shared
 * list of strings, so most tests check the order of events across both systems. That order is
 * injection of a whole object tree, then Awake, then Initialize of the scope's services, and in
 * each frame component updates before container ticks.
 */
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/di/Scope.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::di;
using namespace engine::scene;
using Strings = std::vector<std::string>;

namespace injecttest {
// Shared by all tests in this fixture and cleared in SetUp, as components have no other route back
// to the test.
Strings calls;

struct GridTriggerComposer {
    int id = 9;
};
struct GridTrigger : Component, IInjectable {
    void Inject(Resolver& r) override { Init(r.Resolve<GridTriggerComposer>()); }
    void Init(GridTriggerComposer& c) {
        composer = &c;
        calls.push_back("inject " + GetGameObject().Name());
    }
    void Awake() override { calls.push_back("awake " + GetGameObject().Name()); }
    GridTriggerComposer* composer = nullptr;
};
struct Ticker : ITickable {
    void Tick() override { calls.push_back("tick"); }
};
struct Mover : Component {
    void Update() override { calls.push_back("update"); }
};

struct Injection : ::testing::Test {
    Time time;
    // Members are built in declaration order and destroyed in reverse. World takes the loop, and
    // project takes both, so moving a line up would hand out an object that is not yet
    // constructed.
    FrameLoop loop{time};
    Random random;
    World world{loop, time, random};
    Scope project{"Project", &loop, &world};
    void SetUp() override {
        calls.clear();
        project.Bind<GridTriggerComposer>();
        // The recipe builds a root with one child, each carrying a GridTrigger, so injection has
        // to descend the tree.
        world.Templates().Register("bot", [](GameObject& root) {
            root.AddComponent<GridTrigger>();
            world_child(root);
        });
    }
    static void world_child(GameObject& root) {
        auto& c = root.GetWorld().CreateObject("trigger", &root.GetTransform());
        c.AddComponent<GridTrigger>();
    }
};
} // namespace injecttest
using namespace injecttest;

TEST_F(Injection, InjectGameObjectReachesInactiveObjects) {
    auto& root = world.CreateObject("root");
    auto& hidden = world.CreateObject("hidden", &root.GetTransform());
    hidden.SetActive(false);
    auto& t = hidden.AddComponent<GridTrigger>();
    project.InjectGameObject(root);
    // Compared by address: the component must hold the scope's one shared composer, not an equal
    // copy.
    EXPECT_EQ(t.composer, &project.Resolve<GridTriggerComposer>());
}

TEST_F(Injection, InstantiateInjectsTheWholeTreeBeforeAwake) {
    // This child scope binds nothing itself, so the composer is found through its parent.
    Scope& botScope = project.CreateChild("Bot");
    GameObject* bot = botScope.Instantiate("bot", {1, 0, 0}, math::Identity());
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(calls, (Strings{"inject bot", "inject trigger", "awake bot", "awake trigger"}));
    EXPECT_NEAR(bot->GetTransform().Position().x, 1, 1e-6f);
}

TEST_F(Injection, ComponentUpdatesRunBeforeContainerTicks) {
    project.Bind<Ticker>().WithInterfaces<ITickable>();
    project.Initialize();
    world.CreateObject("m").AddComponent<Mover>();
    loop.RunFrame(1.0 / 60);
    EXPECT_EQ(calls, (Strings{"update", "tick"}));
}

TEST_F(Injection, SceneLoadInjectsBeforeAwakeAndInitializesAfter) {
    struct Linker : IInitializable {
        void Initialize() override { calls.push_back("initialize"); }
    };
    world.Scenes().Register("Main", [](World& w) { w.CreateObject("tile").AddComponent<GridTrigger>(); });
    Scope* sceneScope = nullptr;
    // Runs once the roots exist but before they awake, the last point at which injection can
    // precede Awake. It also sets sceneScope, which the activation hook below relies on.
    world.Scenes().SetSceneBuiltHook([&](const std::string&, const std::vector<GameObject*>& roots) {
        sceneScope = &project.CreateChild("Main");
        sceneScope->Bind<Linker>().WithInterfaces<IInitializable>();
        sceneScope->Build();
        for (GameObject* r : roots)
            sceneScope->InjectGameObject(*r);
    });
    world.Scenes().SetAfterActivationHook(
        [&](const std::string&, const std::vector<GameObject*>&) { sceneScope->Initialize(); });
    world.Scenes().LoadScene("Main");
    loop.RunFrame(1.0 / 60);
    EXPECT_EQ(calls, (Strings{"inject tile", "awake tile", "initialize"}));
}

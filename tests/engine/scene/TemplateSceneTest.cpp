/*
 * Checks how registered builder functions become live objects, first as templates and then as
 * whole scenes. A builder creates its tree while activation is held back, so Awake and OnEnable
 * run only once the tree is complete, parents before children. Instantiate does this within the
 * call, whereas LoadScene only queues the work for a later frame. Builders, scene hooks and
 * recorders all write to one log per test, which gives the order across them.
 */
#include "SceneTestWorld.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::scene;
using scenetest::Recorder;
using Strings = std::vector<std::string>;

namespace {
struct Templates : ::testing::Test, scenetest::SceneTestWorld {
    Strings log;
    void SetUp() override {
        // The builder receives a root that already exists and fills it in. Its "built" entry is
        // written last, so any hook running too early would show up ahead of it in the log.
        world.Templates().Register("car", [this](GameObject& root) {
            root.SetTag("Player");
            root.SetLayer(8);
            root.GetTransform().SetLocalPosition({0, 1, 0});
            root.AddComponent<Recorder>(log, "root");
            auto& wheel = world.CreateObject("wheel", &root.GetTransform());
            wheel.GetTransform().SetLocalPosition({0, 0, 2});
            wheel.AddComponent<Recorder>(log, "wheel");
            log.push_back("built");
        });
    }
};
} // namespace

TEST_F(Templates, InstantiateAwakensTheWholeTreeAfterItIsBuilt) {
    // The given position replaces the template's own (0, 1, 0). A quarter turn about y swings the
    // wheel's offset of 2 from z to x, so it ends at x = 5 + 2 = 7 and z = 0.
    GameObject* car = world.Instantiate("car", {5, 0, 0}, math::Euler(0, 90, 0));
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(log, (Strings{"built", "root.Awake", "root.OnEnable", "wheel.Awake", "wheel.OnEnable"}));
    EXPECT_EQ(car->Tag(), "Player");
    EXPECT_EQ(car->Layer(), 8);
    Transform* wheel = car->GetTransform().Find("wheel");
    ASSERT_NE(wheel, nullptr);
    auto p = wheel->Position(); // world values for the root, the wheel follows
    EXPECT_NEAR(p.x, 7, 1e-4f);
    EXPECT_NEAR(p.z, 0, 1e-4f);
}

TEST_F(Templates, InstantiateUnderAParentWithWorldOrLocalValues) {
    auto& parent = world.CreateObject("parent");
    parent.GetTransform().SetPosition({0, 10, 0});
    // Without a pose the template's local values apply under the parent: local y 1 plus the
    // parent's 10 gives world y 11.
    GameObject* local = world.Instantiate("car", &parent.GetTransform());
    // A given pose is in world space even with a parent, so world y 1 under a parent at 10 becomes
    // local y 1 - 10 = -9.
    GameObject* placed = world.Instantiate("car", {1, 1, 1}, math::Identity(), &parent.GetTransform());
    EXPECT_EQ(local->GetTransform().Parent(), &parent.GetTransform());
    EXPECT_NEAR(local->GetTransform().LocalPosition().y, 1, 1e-5f); // template's local pose kept
    EXPECT_NEAR(local->GetTransform().Position().y, 11, 1e-5f);
    EXPECT_NEAR(placed->GetTransform().Position().y, 1, 1e-5f);
    EXPECT_NEAR(placed->GetTransform().LocalPosition().y, -9, 1e-5f);
}

TEST_F(Templates, UnknownTemplateGivesNullAndALogLine) {
    log::CaptureSink sink;
    EXPECT_EQ(world.Instantiate("nope"), nullptr);
    EXPECT_TRUE(sink.ContainsError("Template nope is not registered"));
}

TEST_F(Templates, HeldActivationRunsAfterInjectionInHierarchyOrder) {
    GameObject* car;
    {
        // While this guard lives, new objects are built but not awakened. Leaving the block
        // releases it and runs the delayed hooks, which leaves room to inject dependencies first.
        auto hold = world.HoldActivation();
        car = world.Instantiate("car");
        log.push_back("inject");
    }
    EXPECT_EQ(log,
              (Strings{"built", "inject", "root.Awake", "root.OnEnable", "wheel.Awake", "wheel.OnEnable"}));
    EXPECT_TRUE(car->ActiveInHierarchy());
}

namespace {
// Registers one scene and both scene hooks, so a load leaves a trace of building, activation and
// initialisation in the log.
struct Scenes : ::testing::Test, scenetest::SceneTestWorld {
    Strings log;
    void SetUp() override {
        world.Scenes().Register("Main", [this](World& w) {
            auto& root = w.CreateObject("level");
            root.AddComponent<Recorder>(log, "level");
            w.CreateObject("tile", &root.GetTransform()).AddComponent<Recorder>(log, "tile");
            log.push_back("build");
        });
        // Runs after the builder but before any Awake. It gets only the root objects, so the count
        // is 1 although the scene also has a child tile.
        world.Scenes().SetSceneBuiltHook(
            [this](const std::string& name, const std::vector<GameObject*>& roots) {
                log.push_back("built " + name + " " + std::to_string(roots.size()));
            });
        world.Scenes().SetAfterActivationHook(
            [this](const std::string&, const std::vector<GameObject*>&) { log.push_back("initialize"); });
    }
    // Removes the entries that start with the prefix and keeps all the others, in order.
    void Keep(const std::string& prefix) {
        Strings kept;
        for (auto& s : log)
            if (s.rfind(prefix, 0) != 0)
                kept.push_back(s);
        log = kept;
    }
};
} // namespace

TEST_F(Scenes, LoadRunsInALaterFrameInTheDocumentedOrder) {
    auto& curtain = world.CreateObject("curtain");
    // Marks the object to survive the load; old has no such mark and is destroyed when the new
    // scene comes in.
    curtain.DontDestroyOnLoad();
    auto& old = world.CreateObject("old");
    old.AddComponent<Recorder>(log, "old");
    Step();
    log.clear();

    auto op = world.Scenes().LoadScene("Main");
    op->OnCompleted([this] { log.push_back("completed"); });
    EXPECT_TRUE(log.empty()); // never inside the call
    EXPECT_FALSE(op->IsDone());
    // One frame does the whole load: the old scene goes, the new one is built and activated,
    // completion is reported, and the new objects still get Start and their updates.
    Step();
    // Drops the level's Update entry, which is why the expected list goes from tile.Start straight
    // to tile.Update.
    Keep("level.Update");
    EXPECT_EQ(log,
              (Strings{"old.OnDisable", "old.OnDestroy", "build", "built Main 1", "level.Awake",
                       "level.OnEnable", "tile.Awake", "tile.OnEnable", "initialize", "completed",
                       "level.Start", "tile.Start", "tile.Update", "level.LateUpdate", "tile.LateUpdate"}));
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Main");
    ASSERT_EQ(world.Roots().size(), 2u);
    EXPECT_EQ(world.Roots()[0], &curtain); // outlived the load
    EXPECT_EQ(world.Roots()[1]->Name(), "level");
}

TEST_F(Scenes, ReloadReplacesTheSceneObjects) {
    world.Scenes().LoadScene("Main");
    Step();
    GameObject* first = world.FindObject("level");
    Handle<GameObject> h(first);
    world.Scenes().LoadScene("Main");
    Step();
    EXPECT_FALSE(h);
    // The level and its tile carry one recorder each; 4 would mean that the first load's objects
    // had survived.
    EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 2u);
}

TEST_F(Scenes, UnknownSceneLogsAndChangesNothing) {
    log::CaptureSink sink;
    world.CreateObject("keep");
    auto op = world.Scenes().LoadScene("Nope");
    Step(3);
    EXPECT_TRUE(sink.ContainsError("Scene Nope is not registered; nothing is loaded"));
    // An unknown name still returns an operation that can be queried, but it does not complete,
    // even after three frames, and the existing object stays.
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(world.Roots().size(), 1u);
}

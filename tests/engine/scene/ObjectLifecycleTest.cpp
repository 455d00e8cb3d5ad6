/*
 * Checks when components receive their hooks and how long destroyed objects remain reachable. A
 * recording component appends each hook to the fixture's log, and most tests compare that log
 * exactly after stepping the world by whole frames. Awake and OnEnable come at once on an active
 * object, while Start waits for the next frame. Destruction runs its hooks and empties handles
 * immediately but keeps the memory until the frame ends, so several tests look at the state both
 * before and after a step.
 */
#include "SceneTestWorld.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <unordered_set>

using namespace engine::scene;
using scenetest::Recorder;
using Strings = std::vector<std::string>;

namespace {
struct Lifecycle : ::testing::Test, scenetest::SceneTestWorld {
    Strings log;
};
struct Plain : Component {
    int value = 0;
};
} // namespace

TEST_F(Lifecycle, FirstFrameRunsAwakeEnableAtAddThenStartBeforeUpdates) {
    auto& go = world.CreateObject("a");
    go.AddComponent<Recorder>(log, "a");
    EXPECT_EQ(log, (Strings{"a.Awake", "a.OnEnable"})); // at once on an active object
    Step();
    EXPECT_EQ(log, (Strings{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, StartRunsBeforeTheFirstFixedUpdate) {
    auto& go = world.CreateObject("a");
    // The true makes the recorder log FixedUpdate as well; it stays silent by default so that the
    // other tests need not list fixed steps.
    go.AddComponent<Recorder>(log, "a", true);
    loop.RunFrame(0.02); // one fixed step
    EXPECT_EQ(log,
              (Strings{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, ComponentCreatedDuringUpdateStartsAndUpdatesNextFrame) {
    auto& go = world.CreateObject("a");
    auto& a = go.AddComponent<Recorder>(log, "a");
    Step();
    log.clear();
    a.onUpdate = [&] {
        world.CreateObject("b").AddComponent<Recorder>(log, "b");
        // Clearing the callback makes it run once, so only one b is created. It comes last because
        // the assignment destroys the closure that is running.
        a.onUpdate = nullptr;
    };
    Step();
    EXPECT_EQ(log, (Strings{"a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
    log.clear();
    Step();
    // The pending Start of b runs before any Update of the frame, even that of the older a.
    EXPECT_EQ(log, (Strings{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveHierarchyHoldsAwakeAndStopsUpdates) {
    auto& parent = world.CreateObject("p");
    parent.SetActive(false);
    auto& child = world.CreateObject("c", &parent.GetTransform());
    auto& rec = child.AddComponent<Recorder>(log, "c");
    // An object's own flag stays true under an inactive parent; only the hierarchy state, which
    // combines both, is false.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_FALSE(rec.IsActiveAndEnabled());
    Step();
    EXPECT_TRUE(log.empty()); // no Awake on an object never active

    parent.SetActive(true);
    EXPECT_EQ(log, (Strings{"c.Awake", "c.OnEnable"}));
    Step();
    parent.SetActive(false);
    log.clear();
    Step();
    parent.SetActive(true);
    EXPECT_EQ(log, (Strings{"c.OnEnable"})); // Awake and Start only once
}

TEST_F(Lifecycle, DisabledComponentIsAwakenedButNotEnabled) {
    auto& go = world.CreateObject("a");
    go.SetActive(false);
    auto& rec = go.AddComponent<Recorder>(log, "a");
    // Disabled before its object first becomes active, the component gets Awake on activation, but
    // OnEnable and Start wait until it is enabled.
    rec.SetEnabled(false);
    go.SetActive(true);
    Step();
    EXPECT_EQ(log, (Strings{"a.Awake"}));
    rec.SetEnabled(true);
    Step();
    EXPECT_EQ(log, (Strings{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyTakesEffectAtOnceAndFreesAtFrameEnd) {
    auto& parent = world.CreateObject("p");
    auto& child = world.CreateObject("c", &parent.GetTransform());
    auto& rec = child.AddComponent<Recorder>(log, "c");
    rec.value = 42;
    Handle<GameObject> childHandle(child);
    Handle<Recorder> recHandle(rec);
    Step();
    log.clear();

    world.Destroy(parent);
    EXPECT_EQ(log, (Strings{"c.OnDisable", "c.OnDestroy"})); // hooks at the call
    EXPECT_TRUE(child.IsDestroyed());
    EXPECT_FALSE(childHandle);
    EXPECT_TRUE(recHandle == nullptr);
    // Destroyed objects are hidden even from a search that includes inactive ones.
    EXPECT_EQ(world.FindObjectsOfType<Recorder>(true).size(), 0u);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(true), nullptr);
    EXPECT_EQ(world.FindObject("c"), nullptr);
    EXPECT_TRUE(world.Roots().empty());
    EXPECT_EQ(rec.value, 42); // last state still readable this frame
    // Parent and child both still count, because destroying takes them out of lookups at once but
    // frees them only at the end of the frame.
    EXPECT_EQ(world.ObjectCount(), 2u);

    log.clear();
    // Calling the phase directly instead of Step keeps the same frame open, so the destroyed
    // objects still exist and must be skipped.
    world.RunUpdate(); // later phases of the same frame skip it
    EXPECT_TRUE(log.empty());
    Step();
    EXPECT_EQ(world.ObjectCount(), 0u);
    EXPECT_TRUE(log.empty());
}

TEST_F(Lifecycle, DestroyedComponentLeavesLookupsButItsObjectStays) {
    auto& go = world.CreateObject("a");
    auto& rec = go.AddComponent<Recorder>(log, "a");
    go.AddComponent<Plain>();
    world.Destroy(rec);
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    EXPECT_NE(go.GetComponent<Plain>(), nullptr);
    Step();
    EXPECT_EQ(go.ComponentCount(), 1);
    // No Start appears, because the component was destroyed before its first frame.
    EXPECT_EQ(log, (Strings{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(Lifecycle, InstanceIdsAreUniqueSharedAndNeverOne) {
    std::unordered_set<int> ids;
    for (int i = 0; i < 50; ++i) {
        auto& go = world.CreateObject("o");
        ids.insert(go.InstanceId());
        ids.insert(go.AddComponent<Plain>().InstanceId());
        // Destroying and stepping in every round frees the object before the next is made, so
        // reused ids would show up as duplicates. Objects and components draw from one id range:
        // 50 rounds of two give 100.
        world.Destroy(go);
        Step();
    }
    EXPECT_EQ(ids.size(), 100u); // not reused after destruction
    EXPECT_EQ(ids.count(1), 0u);
}

TEST_F(Lifecycle, HandleNeverReachesANewObjectInAReusedSlot) {
    auto& a = world.CreateObject("a");
    Handle<GameObject> ha(a);
    Handle<GameObject> copy = ha;
    world.Destroy(a);
    Step();
    auto& b = world.CreateObject("b"); // takes the freed slot
    Handle<GameObject> hb(b);
    EXPECT_EQ(ha.Get(), nullptr);
    EXPECT_EQ(hb.Get(), &b);
    EXPECT_FALSE(ha == hb);
    // Dead handles keep their identity: a copy still compares equal and hashes alike, so an entry
    // keyed by one can still be found in a hash container.
    EXPECT_TRUE(ha == copy);
    EXPECT_EQ(std::hash<Handle<GameObject>>()(ha), std::hash<Handle<GameObject>>()(copy));
    EXPECT_TRUE(Handle<GameObject>() == nullptr);
}

TEST_F(Lifecycle, HandleToAnInterfaceOfAComponent) {
    // The interface does not derive from Component, so both the lookup and the handle have to work
    // through an unrelated base and still notice when the owning object is destroyed.
    struct IThing {
        virtual ~IThing() = default;
        virtual int Value() = 0;
    };
    struct Thing : Component, IThing {
        int Value() override { return 5; }
    };
    auto& go = world.CreateObject("a");
    IThing* thing = go.GetComponent<IThing>();
    EXPECT_EQ(thing, nullptr);
    go.AddComponent<Thing>();
    Handle<IThing> h(go.GetComponent<IThing>());
    ASSERT_TRUE(h);
    EXPECT_EQ(h->Value(), 5);
    world.Destroy(go);
    EXPECT_FALSE(h);
}

TEST_F(Lifecycle, ThrowingHookIsLoggedAndTheOthersStillRun) {
    engine::log::CaptureSink sink;
    auto& a = world.CreateObject("bad").AddComponent<Recorder>(log, "a");
    world.CreateObject("good").AddComponent<Recorder>(log, "b");
    a.onUpdate = [] { throw std::runtime_error("boom"); };
    Step();
    // The log line names the object, not the component. The exception stays within the one hook
    // call, so b's Update still runs in that frame.
    EXPECT_TRUE(sink.ContainsError("Update on bad threw: boom"));
    EXPECT_NE(std::find(log.begin(), log.end(), "b.Update"), log.end());
}

TEST_F(Lifecycle, DestroyFromInsideAHookOfAnotherObject) {
    auto& killer = world.CreateObject("k").AddComponent<Recorder>(log, "k");
    auto& victim = world.CreateObject("v");
    victim.AddComponent<Recorder>(log, "v");
    Step();
    log.clear();
    killer.onUpdate = [&] { world.Destroy(victim); };
    Step();
    // v was created second, so its Update would come after k's: it is skipped
    EXPECT_EQ(log, (Strings{"k.Update", "v.OnDisable", "v.OnDestroy", "k.LateUpdate"}));
}

TEST_F(Lifecycle, OnlyOverriddenUpdateHooksKeepRunning) {
    struct LateOnly : Component {
        int late = 0;
        void LateUpdate() override { ++late; }
    };
    struct Base : Component {
        int updates = 0;
        void Update() override { ++updates; }
    };
    struct Derived : Base {}; // inherits an override from a class below Component
    auto& go = world.CreateObject("a");
    auto& late = go.AddComponent<LateOnly>();
    auto& derived = go.AddComponent<Derived>();
    Step(5);
    EXPECT_EQ(late.late, 5);
    EXPECT_EQ(derived.updates, 5);
    // Two disabled frames add no updates, and enabling must take the hook up again: 5 + 0 + 3 = 8.
    derived.SetEnabled(false);
    Step(2);
    derived.SetEnabled(true);
    Step(3);
    EXPECT_EQ(derived.updates, 8);
}

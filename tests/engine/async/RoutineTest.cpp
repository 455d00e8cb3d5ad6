/*
 * Tests coroutine routines driven by a frame loop: Start runs a body up to its first wait, and the
 * scheduler resumes it in a later frame's Routines phase. The fixture steps frames of 1/60 s, and
 * routines record events stamped with the frame number, so the expected lists check order and
 * timing together. Further tests cover nested routines, escaping exceptions, and cancelling
 * through a handle, an owner or the scheduler's end, with a Sentinel showing that the coroutine
 * frame was destroyed.
 */
#include "engine/async/RoutineScheduler.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::async;

namespace {

struct RoutineTest : ::testing::Test {
    Time time;
    FrameLoop loop{time};
    // Declared after loop and time, which it uses, so it is destroyed before them. The pointer
    // lets a test end the scheduler while the loop lives on.
    std::unique_ptr<RoutineScheduler> routines = std::make_unique<RoutineScheduler>(loop, time);
    std::vector<std::string> events;

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            loop.RunFrame(1.0 / 60.0);
    }
    void Mark(const std::string& what) { events.push_back(what + "@" + std::to_string(time.FrameCount())); }

    Routine Waits(int ms, bool unscaled = false) {
        Mark("start");
        co_await Delay(ms, unscaled);
        Mark("delay");
        co_await NextFrame();
        Mark("next");
    }
};

// Records its destruction: shows that a cancelled routine's frame is destroyed.
struct Sentinel {
    bool* destroyed;
    ~Sentinel() { *destroyed = true; }
};

} // namespace

TEST_F(RoutineTest, DelayCountsGameTimeWithTheTimerRule) {
    // At 1/60 s a frame, 100 ms takes 6 frames; at scale 0.5 each frame adds half as much, so 12,
    // unless the delay is unscaled. Zero and negative delays still wait one frame.
    struct Row {
        int ms;
        float timeScale;
        bool unscaled;
        int64_t resumedAt; // frame; started in frame 0
    } rows[] = {{0, 1, false, 1},       {100, 1, false, 6},   {500, 1, false, 30},
                {100, 0.5f, false, 12}, {100, 0.5f, true, 6}, {-20, 1, false, 1}};
    for (const Row& r : rows) {
        Time t;
        FrameLoop l(t);
        RoutineScheduler s(l, t);
        t.SetTimeScale(r.timeScale);
        int64_t resumed = -1;
        // Everything the body needs comes in as parameters, which are kept in the coroutine frame.
        // Captures are not: they stay in the lambda object, so the capturing lambdas in the other
        // tests are named locals that outlive their routines.
        auto body = [](Time& t, int ms, bool unscaled, int64_t& out) -> Routine {
            co_await Delay(ms, unscaled);
            out = t.FrameCount();
        };
        s.Start(body(t, r.ms, r.unscaled, resumed));
        for (int i = 0; i < 40; ++i)
            l.RunFrame(1.0 / 60.0);
        EXPECT_EQ(resumed, r.resumedAt) << r.ms << " ms at scale " << r.timeScale;
    }
}

TEST_F(RoutineTest, StartRunsAtOnceUpToTheFirstWaitAndResumesInRoutinesPhase) {
    auto handle = routines->Start(Waits(0));
    EXPECT_EQ(events, std::vector<std::string>{"start@0"});
    EXPECT_TRUE(handle.IsRunning());
    // started in the middle of frame 3, before the Routines phase: still resumes only in frame 4
    events.clear();
    Step(2);
    auto hook = loop.Add(FramePhase::Update, [&] {
        if (time.FrameCount() == 3)
            routines->Start(Waits(0));
    });
    Step(4);
    hook.Reset();
    EXPECT_EQ(events, (std::vector<std::string>{"delay@1", "next@2", "start@3", "delay@4", "next@5"}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(routines->RunningCount(), 0u);
}

TEST_F(RoutineTest, WaitUntilTestsAtOnceThenEveryFrame) {
    bool ready = true;
    auto body = [&]() -> Routine {
        co_await WaitUntil([&] { return ready; });
        Mark("first");
        ready = false;
        co_await WaitUntil([&] { return ready; });
        Mark("second");
    };
    // Update runs before Routines, so the condition set in frame 5 is seen in frame 5. The first
    // wait was already true and passes in frame 0 without suspending.
    auto hook = loop.Add(FramePhase::Update, [&] { ready = time.FrameCount() == 5; });
    routines->Start(body());
    Step(8);
    hook.Reset();
    EXPECT_EQ(events, (std::vector<std::string>{"first@0", "second@5"}));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItInlineAndPassesItsException) {
    auto child = [&](bool fail) -> Routine {
        Mark("child");
        co_await NextFrame();
        if (fail)
            throw std::runtime_error("child failed");
        Mark("child-done");
    };
    auto parent = [&]() -> Routine {
        // The child runs within the parent's own step: the first child's end, the parent's next
        // line and the second child's start all fall in frame 1.
        co_await child(false);
        Mark("parent");
        try {
            co_await child(true);
        } catch (const std::exception& e) {
            Mark(e.what());
        }
        co_await Delay(0);
        Mark("parent-done");
    };
    routines->Start(parent());
    Step(5);
    EXPECT_EQ(events, (std::vector<std::string>{"child@0", "child-done@1", "parent@1", "child@1",
                                                "child failed@2", "parent-done@3"}));
}

TEST_F(RoutineTest, EscapingExceptionIsLoggedAndOnlyEndsThatRoutine) {
    log::CaptureSink capture;
    auto failing = [&]() -> Routine {
        co_await Delay(50);
        throw std::runtime_error("level data missing");
    };
    routines->Start(failing());
    // An unrelated routine must go on: its 100 ms end in frame 6, NextFrame adds one, hence
    // next@7, after the other failed in frame 3.
    auto other = routines->Start(Waits(100));
    Step(10);
    EXPECT_TRUE(capture.ContainsError("Routine ended by an exception: level data missing"));
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(events.back(), "next@7");

    // failing before the first wait, and inside a WaitUntil condition
    auto early = []() -> Routine {
        throw std::runtime_error("early");
        // Unreachable, but it makes the lambda a coroutine; without it this would be a plain
        // function whose throw hits the test itself.
        co_return;
    };
    auto badCondition = []() -> Routine {
        // Start makes the first test, which returns false; the second comes in the next frame and
        // throws.
        co_await WaitUntil([n = 0]() mutable -> bool {
            if (++n > 1)
                throw std::runtime_error("condition threw");
            return false;
        });
    };
    routines->Start(early());
    routines->Start(badCondition());
    Step(2);
    EXPECT_TRUE(capture.ContainsError("Routine ended by an exception: early"));
    EXPECT_TRUE(capture.ContainsError("Routine ended by an exception: condition threw"));
    EXPECT_EQ(routines->RunningCount(), 0u);
}

TEST_F(RoutineTest, OwnerCancelsItsRoutinesAndDestroysTheirFrames) {
    bool destroyedA = false, destroyedB = false, resumed = false;
    auto body = [&](bool* destroyed) -> Routine {
        Sentinel s{destroyed};
        co_await Delay(100);
        resumed = true;
    };
    auto owner = std::make_unique<RoutineOwner>();
    RoutineOwner other;
    auto a = routines->Start(body(&destroyedA), owner.get());
    routines->Start(body(&destroyedB), &other);
    EXPECT_EQ(owner->RunningCount(), 1u);
    Step(2);
    owner.reset();
    EXPECT_TRUE(destroyedA);
    EXPECT_FALSE(a.IsRunning());
    other.CancelAll();
    EXPECT_TRUE(destroyedB);
    // Well past the 100 ms, so a routine that survived its cancelling would set resumed here.
    Step(20);
    EXPECT_FALSE(resumed);
}

TEST_F(RoutineTest, RoutineCancellingItselfStopsAtItsNextWait) {
    RoutineOwner owner;
    bool destroyed = false;
    auto body = [&]() -> Routine {
        Sentinel s{&destroyed};
        co_await NextFrame();
        // A running coroutine cannot be destroyed under its own feet, so the cancel takes hold at
        // the next co_await; Mark still runs.
        owner.CancelAll();
        Mark("after-cancel");
        co_await NextFrame();
        Mark("never");
    };
    routines->Start(body(), &owner);
    Step(3);
    EXPECT_EQ(events, std::vector<std::string>{"after-cancel@1"});
    EXPECT_TRUE(destroyed);
}

TEST_F(RoutineTest, CancelledInsideAChildAndSchedulerDestroyed) {
    bool childDestroyed = false, rootDestroyed = false;
    auto child = [&]() -> Routine {
        Sentinel s{&childDestroyed};
        co_await Delay(1000);
    };
    auto root = [&]() -> Routine {
        Sentinel s{&rootDestroyed};
        co_await child();
        Mark("never");
    };
    auto handle = routines->Start(root());
    Step(1);
    handle.Cancel();
    // Cancelling the root reaches the child it is suspended in: both frames are gone when Cancel
    // returns.
    EXPECT_TRUE(childDestroyed);
    EXPECT_TRUE(rootDestroyed);

    bool lastDestroyed = false;
    auto pending = [&]() -> Routine {
        Sentinel s{&lastDestroyed};
        co_await NextFrame();
        Mark("never");
    };
    RoutineOwner owner;
    routines->Start(pending(), &owner);
    routines.reset();
    EXPECT_TRUE(lastDestroyed);
    Step(2);
    owner.CancelAll(); // the scheduler is gone: nothing left to cancel, nothing crashes
    EXPECT_TRUE(events.empty());
}

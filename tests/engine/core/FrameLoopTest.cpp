/*
 * Hooks registered with Add are run phase by phase by RunFrame, and here each one records its call
 * so that the tests can compare the real sequence with the expected one. The FrameHook that Add
 * returns keeps the registration alive, so the tests hold on to it for as long as the hook should
 * run. Time is declared before the loop that refers to it.
 */
#include "engine/core/FrameLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

TEST(FrameLoop, RunsPhasesInTheFixedOrderWithOwedFixedSteps) {
    Time time;
    FrameLoop loop(time);
    std::vector<std::string> seen;
    std::vector<FrameHook> hooks;
    for (int p = 0; p < int(FramePhase::Count); ++p)
        hooks.push_back(loop.Add(FramePhase(p), [&, p] { seen.push_back(FramePhaseName(FramePhase(p))); }));
    // With a fixed step of 0.02, 0.045 holds two steps and leaves 0.005, so the three fixed phases
    // appear twice before Update.
    loop.RunFrame(0.045); // two fixed steps owed
    std::vector<std::string> expected = {
        "Input",          "FixedUpdate", "PhysicsStep", "PhysicsReports", "FixedUpdate", "PhysicsStep",
        "PhysicsReports", "Update",      "Tick",        "EveryFrame",     "Tweens",      "Timers",
        "Routines",       "LateUpdate",  "LateTick",    "EveryLateFrame", "Render",      "EndOfFrame"};
    EXPECT_EQ(seen, expected);
}

TEST(FrameLoop, OrderWithinPhaseAndRemovalDuringRun) {
    Time time;
    FrameLoop loop(time);
    std::vector<int> seen;
    // Declared ahead of the early hook, whose callback captures it by reference, and filled in
    // further down.
    FrameHook second;
    FrameHook late = loop.Add(
        FramePhase::Update, [&] { seen.push_back(2); }, 5, "late");
    FrameHook early = loop.Add(
        FramePhase::Update,
        [&] {
            seen.push_back(1);
            second.Reset(); // a hook removed while its phase runs is not called after that
        },
        -1, "early");
    second = loop.Add(
        FramePhase::Update, [&] { seen.push_back(3); }, 5, "second");
    // Order -1 comes before 5, and equal orders keep the sequence in which they were added.
    EXPECT_EQ(loop.HookNames(FramePhase::Update), (std::vector<const char*>{"early", "late", "second"}));
    loop.RunFrame(0.01);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    seen.clear();
    loop.RunFrame(0.01);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(FrameLoop, AHookGoesWithItsHandleAndAHandleMayOutliveTheLoop) {
    Time time;
    int calls = 0;
    FrameHook outliving;
    {
        FrameLoop loop(time);
        {
            FrameHook scoped = loop.Add(FramePhase::Update, [&] { ++calls; });
            loop.RunFrame(0.01);
            FrameHook moved = std::move(scoped); // the hook moves with its handle
            EXPECT_FALSE(scoped.IsActive());
            // The moved handle dies with this block, so the third frame adds nothing and calls
            // stays at 2.
            loop.RunFrame(0.01);
        }
        loop.RunFrame(0.01);
        EXPECT_EQ(calls, 2);
        outliving = loop.Add(FramePhase::Update, [&] { ++calls; });
        EXPECT_TRUE(outliving.IsActive());
    }
    EXPECT_FALSE(outliving.IsActive());
    outliving.Reset(); // the loop is gone: nothing to remove, nothing breaks
}

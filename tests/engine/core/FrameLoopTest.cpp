#include "engine/core/FrameLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

TEST(FrameLoop, RunsPhasesInTheFixedOrderWithOwedFixedSteps) {
    Time time;
    FrameLoop loop(time);
    std::vector<std::string> seen;
    for (int p = 0; p < int(FramePhase::Count); ++p)
        loop.Add(FramePhase(p), [&, p] { seen.push_back(FramePhaseName(FramePhase(p))); });
    loop.RunFrame(0.045); // two fixed steps owed
    std::vector<std::string> expected = {"Input",        "FixedUpdate", "PhysicsStep",    "PhysicsReports",
                                         "FixedUpdate",  "PhysicsStep", "PhysicsReports", "Update",
                                         "Tick",         "EveryFrame",  "Tweens",         "Timers",
                                         "Routines",     "LateUpdate",  "LateTick",       "EveryLateFrame",
                                         "CameraFollow", "Render",      "EndOfFrame"};
    EXPECT_EQ(seen, expected);
}

TEST(FrameLoop, OrderWithinPhaseAndRemovalDuringRun) {
    Time time;
    FrameLoop loop(time);
    std::vector<int> seen;
    FrameLoop::HookId second = 0;
    loop.Add(
        FramePhase::Update, [&] { seen.push_back(2); }, 5);
    loop.Add(
        FramePhase::Update,
        [&] {
            seen.push_back(1);
            loop.Remove(second);
        },
        -1);
    second = loop.Add(
        FramePhase::Update, [&] { seen.push_back(3); }, 5);
    loop.RunFrame(0.01);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    seen.clear();
    loop.RunFrame(0.01);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

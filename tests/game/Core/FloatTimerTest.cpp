/*
 * Runs a float timer on a simulated 60 Hz frame loop and records what its two streams publish. A
 * run adds the scaled frame time each frame, publishes the count, and finishes once the count
 * reaches the target. The tests start, pause, resume and stop it between frames or from inside its
 * own handlers, then compare the number and values of ticks with the frames stepped. The pause
 * flag is separate from the run, so it outlasts both a stop and a new start.
 */
#include "game/Core/FloatTimer.h"
#include "tests/game/Core/TimerFixture.h"

#include <memory>
#include <vector>

using namespace game::Core;

namespace {

// The subscriptions are declared last and so end first, before the timer and the members their
// handlers write to.
struct FloatTimerTest : test::TimerFixture {
    FloatTimer timer{scheduler, time};
    std::vector<float> ticks;
    int finished = 0;
    engine::rx::Disposable tickSub = timer.Tick().Subscribe([this](float t) { ticks.push_back(t); });
    engine::rx::Disposable finishSub = timer.Finished().Subscribe([this] { ++finished; });
};

} // namespace

TEST_F(FloatTimerTest, RunsToTargetThenFinishesOnceAndGoesIdle) {
    timer.Start(0.5f);
    Step(5);
    EXPECT_EQ(timer.TargetTime(), 0.5f);
    Step(60);
    // Half a second is 30 frames, but summed float steps may cross the target one frame early or
    // late.
    ASSERT_GE(ticks.size(), 29u);
    ASSERT_LE(ticks.size(), 31u);
    EXPECT_GE(ticks.back(), 0.5f);
    EXPECT_LT(ticks[ticks.size() - 2], 0.5f);
    EXPECT_FLOAT_EQ(ticks.front(), 1.0f / 60.0f); // started in frame 0, first step in frame 1
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(timer.TargetTime(), 0.0f);
    EXPECT_FALSE(timer.IsRunning());
}

TEST_F(FloatTimerTest, RestartAbandonsTheRunWithoutFinishing) {
    timer.Start(1);
    Step(30);
    timer.Start(1);
    ticks.clear();
    // The abandoned run would have reached 1 s during these frames (30 + 59 = 89), so a count of
    // zero shows it was dropped.
    Step(59);
    EXPECT_EQ(finished, 0);
    EXPECT_FLOAT_EQ(ticks.front(), 1.0f / 60.0f);
    Step(2);
    EXPECT_EQ(finished, 1);
}

TEST_F(FloatTimerTest, ZeroTargetAndStartTime) {
    timer.Start(0);
    Step(3);
    EXPECT_EQ(ticks, std::vector<float>{time.DeltaTime()});
    EXPECT_EQ(finished, 1);

    ticks.clear();
    timer.Start(0.45f, 0.5f); // 0.45 + 3 frames >= 0.5
    Step(10);
    EXPECT_EQ(ticks.size(), 3u);
    EXPECT_EQ(finished, 2);
}

TEST_F(FloatTimerTest, PauseHoldsTheCountAndSurvivesARestart) {
    timer.Start(1);
    Step(10);
    timer.Pause();
    Step(100);
    EXPECT_EQ(ticks.size(), 10u);
    EXPECT_EQ(finished, 0);
    timer.Resume();
    Step(1);
    EXPECT_FLOAT_EQ(ticks.back(), 11.0f / 60.0f);

    timer.Stop();
    timer.Pause();
    timer.Start(0.1f); // a start does not clear the pause flag
    Step(20);
    // Ten ticks before the pause and one after it; the restarted run adds none while the flag is
    // set.
    EXPECT_EQ(ticks.size(), 11u);
    timer.Resume();
    Step(20);
    EXPECT_EQ(finished, 1);
}

TEST_F(FloatTimerTest, StopEndsTheRunAndARunStartedByFinishedHandlers) {
    timer.Stop(); // idle: nothing happens
    timer.Dispose();
    auto restart = timer.Finished().Subscribe([this] { timer.Start(1); });
    timer.Start(0.05f);
    Step(100);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(timer.IsRunning()); // the Stop after Finished ended the run the handler started
    // 0.05 s takes three frames. Had the handler's 1 s run survived, the remaining frames would
    // have added more ticks.
    EXPECT_EQ(ticks.size(), 3u);

    timer.Start(1);
    Step(2);
    timer.Stop();
    timer.Resume(); // nothing to resume
    Step(100);
    EXPECT_EQ(ticks.size(), 5u);
    EXPECT_EQ(finished, 1);
}

TEST_F(FloatTimerTest, FollowsTheTimeScale) {
    time.SetTimeScale(0.5f);
    timer.Start(0.1f);
    // At half scale a frame adds 1/120 s: 11 frames give 0.092, the twelfth reaches 0.1.
    Step(11);
    EXPECT_EQ(finished, 0);
    Step(1);
    EXPECT_EQ(finished, 1);
}

TEST_F(FloatTimerTest, HandlersMayDestroyTheTimer) {
    for (bool onFinish : {false, true}) {
        auto owned = std::make_unique<FloatTimer>(scheduler, time);
        auto sub = onFinish ? owned->Finished().Subscribe([&] { owned.reset(); })
                            : owned->Tick().Subscribe([&](float) { owned.reset(); });
        // A zero target ticks and finishes in the same frame, so either handler destroys the timer
        // while it is still publishing. The subscription then outlives its source.
        owned->Start(0);
        Step(2);
        EXPECT_EQ(owned, nullptr);
    }
}

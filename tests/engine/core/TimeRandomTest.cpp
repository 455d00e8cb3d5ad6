/*
 * Time turns raw frame durations into clamped, scaled deltas and a number of owed fixed steps, and
 * Random produces repeatable values from a seed. The tests feed both with exact inputs, including
 * invalid durations and empty ranges.
 */
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Time, FrameTimeIsClampedThenScaled) {
    Time t;
    t.SetTimeScale(0.5f);
    t.BeginFrame(1.0);
    // Clamping comes first: 1.0 becomes 0.333, then half of it is 0.1665. Scaling first would give
    // 0.333.
    EXPECT_FLOAT_EQ(t.UnscaledDeltaTime(), 0.333f);
    EXPECT_FLOAT_EQ(t.DeltaTime(), 0.1665f);
    EXPECT_NEAR(t.TimeSinceStart(), 0.1665, 1e-6);
    EXPECT_EQ(t.FrameCount(), 1);
}

TEST(Time, SixtyFramesOwe50FixedStepsPerSecond) {
    Time t;
    int steps = 0, zeroFrames = 0;
    for (int i = 0; i < 60; ++i) {
        int s = t.BeginFrame(1.0 / 60.0);
        steps += s;
        zeroFrames += s == 0;
    }
    // One second holds 50 steps of 0.02. No frame of 1/60 owes more than one, so ten frames owe
    // none.
    EXPECT_EQ(steps, 50);
    EXPECT_EQ(zeroFrames, 10);
}

TEST(Time, DeltaTimeReadsFixedStepInsideFixedUpdate) {
    Time t;
    t.BeginFrame(1.0 / 60.0);
    t.BeginFixedStep();
    EXPECT_FLOAT_EQ(t.DeltaTime(), 0.02f);
    t.EndFixedStep();
    EXPECT_FLOAT_EQ(t.DeltaTime(), float(1.0 / 60.0));
}

TEST(Time, NegativeOrNanFrameTimeCountsAsZero) {
    Time t;
    EXPECT_EQ(t.BeginFrame(-1.0), 0);
    EXPECT_EQ(t.BeginFrame(std::nan("")), 0);
    EXPECT_EQ(t.DeltaTime(), 0.0f);
}

TEST(Random, IntRangeIsMaxExclusiveAndMinWhenEmpty) {
    Random r(7);
    bool seen[3] = {};
    for (int i = 0; i < 1000; ++i) {
        int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        seen[v] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    // The width of this range does not fit in a signed 32-bit integer.
    EXPECT_EQ(r.Range(INT32_MIN, INT32_MAX) < INT32_MAX, true);
}

TEST(Random, FloatRangeInclusiveAndSeedRepeats) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) {
        float v = a.Range(1.0f, 2.0f);
        EXPECT_GE(v, 1.0f);
        EXPECT_LE(v, 2.0f);
        EXPECT_EQ(v, b.Range(1.0f, 2.0f));
    }
}

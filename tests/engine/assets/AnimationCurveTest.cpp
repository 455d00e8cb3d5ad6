#include "engine/assets/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

using namespace engine::assets;

TEST(AnimationCurve, HermiteBetweenKeysAgainstHandComputedValues) {
    // flat tangents: the smooth step; s = 0.25 -> 3s^2 - 2s^3 = 0.15625
    AnimationCurve flat({{0, 0, 0, 0}, {2, 1, 0, 0}});
    EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.15625f);
    EXPECT_FLOAT_EQ(flat.Evaluate(1.0f), 0.5f);
    // with tangents, dt = 2, s = 0.25: h00 0.84375, h10 0.140625, h01 0.15625, h11 -0.046875
    // 0.15625 * 1 + 0.140625 * 2 * 2 + (-0.046875) * 2 * (-1) = 0.8125
    AnimationCurve sloped({{0, 0, 0, 2}, {2, 1, -1, 0}});
    EXPECT_FLOAT_EQ(sloped.Evaluate(0.5f), 0.8125f);
    // linear tangents reproduce the line
    AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 3);
    EXPECT_FLOAT_EQ(line.Evaluate(0.3f), 0.9f);
}

TEST(AnimationCurve, ClampedOutsideEmptyIsZeroAndKeysAreSorted) {
    AnimationCurve c({{1, 5, 0, 0}, {0, 2, 0, 0}, {2, -1, 0, 0}}); // out of order on purpose
    EXPECT_FLOAT_EQ(c.Evaluate(-10), 2);
    EXPECT_FLOAT_EQ(c.Evaluate(0), 2);
    EXPECT_FLOAT_EQ(c.Evaluate(1), 5);
    EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 2); // midway of the second segment with flat tangents
    EXPECT_FLOAT_EQ(c.Evaluate(99), -1);
    EXPECT_FLOAT_EQ(c.Evaluate(std::numeric_limits<float>::quiet_NaN()), 2);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);
    EXPECT_FLOAT_EQ(AnimationCurve({{3, 7, 0, 0}}).Evaluate(0), 7);
    c.AddKey({0.5f, 10, 0, 0});
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 10);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheLeftValue) {
    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve step({{0, 1, 0, inf}, {1, 4, 0, 0}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.9f), 1);
    EXPECT_FLOAT_EQ(step.Evaluate(1), 4);
}

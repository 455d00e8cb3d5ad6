/*
 * Checks the easing curves as pure functions of normalized time, and the parser that turns a name
 * into an ease. One test compares exact values for the polynomial curves, the other the end points
 * and clamping over a range of enum values.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

using namespace engine::tween;

TEST(Ease, HandValuesAtAQuarterAndThreeQuarters) {
    struct Row {
        Ease ease;
        float quarter, threeQuarters;
    } rows[] = {
        {Ease::Linear, 0.25f, 0.75f},          {Ease::InQuad, 0.0625f, 0.5625f},
        {Ease::OutQuad, 0.4375f, 0.9375f},     {Ease::InOutQuad, 0.125f, 0.875f},
        {Ease::InCubic, 0.015625f, 0.421875f}, {Ease::OutCubic, 0.578125f, 0.984375f},
        {Ease::InOutCubic, 0.0625f, 0.9375f},
    };
    for (const Row& r : rows) {
        EXPECT_FLOAT_EQ(Evaluate(r.ease, 0.25f), r.quarter) << int(r.ease);
        EXPECT_FLOAT_EQ(Evaluate(r.ease, 0.75f), r.threeQuarters) << int(r.ease);
    }
}

TEST(Ease, EveryEaseRunsFromZeroToOneAndClampsOutside) {
    // The loop walks the numeric values from 0 through InOutSine, so an ease numbered after that
    // one would not be covered.
    for (int i = 0; i <= int(Ease::InOutSine); ++i) {
        Ease e = Ease(i);
        EXPECT_NEAR(Evaluate(e, 0.0f), 0.0f, 1e-6f) << i;
        EXPECT_NEAR(Evaluate(e, 1.0f), 1.0f, 1e-6f) << i;
        EXPECT_NEAR(Evaluate(e, -3.0f), 0.0f, 1e-6f) << i;
        EXPECT_NEAR(Evaluate(e, 7.0f), 1.0f, 1e-6f) << i;
    }
    Ease parsed = Ease::Linear;
    EXPECT_TRUE(ParseEase("InOutCubic", parsed));
    EXPECT_EQ(parsed, Ease::InOutCubic);
    EXPECT_FALSE(ParseEase("Bouncy", parsed));
}

/*
 * Pins down the conventions that the math functions share: angles in degrees, Y up, Z forward, and
 * positive yaw turning forward towards +X. Rotations are checked mostly by the directions they
 * produce or by a quaternion dot product, because q and -q stand for the same rotation. The
 * remaining cases fix the results for clamped, zero-length and wrapped input.
 */
#include "engine/core/Math.h"

#include "tests/support/ExpectVec.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::math;

namespace {
using tests::support::ExpectVec;
} // namespace

TEST(Math, PositiveYawTurnsForwardToRight) {
    ExpectVec(Rotate(AngleAxis(90, Up), Forward), {1, 0, 0});
    ExpectVec(ForwardOf(Euler(0, 90, 0)), {1, 0, 0});
    // positive pitch tips the nose down
    ExpectVec(ForwardOf(Euler(90, 0, 0)), {0, -1, 0});
}

TEST(Math, EulerAppliesZThenXThenY) {
    Quat q = Euler(30, 40, 50);
    // The rightmost factor acts first: 50 about Z, then 30 about X, then 40 about Y.
    Quat manual = AngleAxis(40, Up) * AngleAxis(30, Right) * AngleAxis(50, Forward);
    EXPECT_NEAR(std::abs(Dot(q, manual)), 1.0f, 1e-6f);
}

TEST(Math, EulerAnglesReadBackWrappedInto0To360) {
    struct Case {
        Vec3 in, out;
    };
    const Case cases[] = {
        {{10, 200, 0}, {10, 200, 0}}, {{-30, 45, 0}, {330, 45, 0}}, {{0, -90, 0}, {0, 270, 0}},
        {{20, 30, 40}, {20, 30, 40}}, {{0, 0, -15}, {0, 0, 345}},   {{0, 360, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        Vec3 e = EulerAngles(Euler(c.in));
        for (int i = 0; i < 3; ++i) {
            // Measured around the circle, so 359.999 counts as close to 0. That would also accept
            // 360 or a negative angle, hence the separate range check below.
            float d = std::fabs(DeltaAngle(e[i], c.out[i]));
            EXPECT_LT(d, 1e-2f) << "axis " << i << " of (" << c.in.x << "," << c.in.y << "," << c.in.z << ")";
        }
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
    }
}

TEST(Math, EulerAnglesAtGimbalPoleSetsRollZero) {
    // At a pitch of 90 yaw and roll turn about the same axis, so only their combination can be
    // recovered. Roll is fixed at 0 and yaw takes the whole 30.
    Vec3 e = EulerAngles(Euler(90, 30, 0));
    EXPECT_NEAR(e.x, 90, 0.05); // asin is ill-conditioned at the pole
    EXPECT_NEAR(e.z, 0, 1e-6);
    EXPECT_NEAR(e.y, 30, 1e-1);
}

TEST(Math, LookRotationMapsForwardAndKeepsUp) {
    Quat q = LookRotation({1, 0, 0});
    ExpectVec(ForwardOf(q), {1, 0, 0});
    ExpectVec(UpOf(q), {0, 1, 0});
    Quat d = LookRotation({0, 0, -1});
    ExpectVec(ForwardOf(d), {0, 0, -1});
    ExpectVec(RightOf(d), {-1, 0, 0});
    // zero forward: identity; forward parallel to up: still a valid rotation with that forward
    EXPECT_NEAR(Dot(LookRotation({0, 0, 0}), Identity()), 1.0f, 1e-6f);
    Quat p = LookRotation({0, 1, 0});
    ExpectVec(ForwardOf(p), {0, 1, 0});
    EXPECT_NEAR(Dot(p, p), 1.0f, 1e-5f);
}

TEST(Math, SlerpAndLerpClampAndTakeShortestPath) {
    Quat a = Euler(0, 10, 0), b = Euler(0, 350, 0);
    // shortest path from 10 to 350 passes through 0
    EXPECT_NEAR(EulerAngles(Slerp(a, b, 0.5f)).y, 0.0f, 1e-2f);
    // The same rotation as b with all signs flipped, so the halfway point must still be yaw 0.
    Quat neg(-b.w, -b.x, -b.y, -b.z);
    EXPECT_NEAR(std::abs(Dot(Lerp(a, neg, 0.5f), Euler(0, 0, 0))), 1.0f, 1e-5f);
    EXPECT_NEAR(std::abs(Dot(Slerp(a, b, 2.0f), b)), 1.0f, 1e-6f);
    EXPECT_NEAR(std::abs(Dot(Lerp(a, b, -1.0f), a)), 1.0f, 1e-6f);
}

TEST(Math, ScalarAndVectorHelpers) {
    EXPECT_FLOAT_EQ(Lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(Lerp(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(SmoothStep(0, 10, 0.5f), 5.0f);
    // At t = 0.25 the curve 3t^2 - 2t^3 gives 0.15625, so the result is 1.5625.
    EXPECT_FLOAT_EQ(SmoothStep(0, 10, 0.25f), 10 * (3 * 0.0625f - 2 * 0.015625f));
    // A length of 0.000005 counts as zero and yields the zero vector, not a unit vector.
    ExpectVec(Normalize(Vec3(0.000005f, 0, 0)), {0, 0, 0});
    ExpectVec(Normalize(Vec3(3, 0, 4)), {0.6f, 0, 0.8f});
    EXPECT_FLOAT_EQ(Angle(Vec3(1, 0, 0), Vec3(0, 0, 1)), 90.0f);
    EXPECT_FLOAT_EQ(Angle(Vec3(0, 0, 0), Vec3(0, 0, 1)), 0.0f);
    // The normal has length 2, so the projection must divide by its squared length: 4 / 4 * 2
    // removes exactly the y of 2.
    ExpectVec(ProjectOnPlane({1, 2, 3}, {0, 2, 0}), {1, 0, 3});
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20.0f);
    EXPECT_FLOAT_EQ(WrapAngle360(-30), 330.0f);
}

TEST(Math, CanonicalQuaternionHasNonNegativeW) {
    Quat q = Canonical(Quat(-0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_GE(q.w, 0.0f);
    EXPECT_FLOAT_EQ(q.x, -0.5f);
}

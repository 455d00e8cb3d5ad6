#include "engine/render/CameraMath.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::render;

namespace {

Vec3 ToScreen(const Vec3& camPos, const Quat& camRot, float fov, const Vec3& p, int w, int h) {
    Mat4 vp = CameraMath::Projection(fov, CameraMath::Aspect(w, h), 0.3f, 1000.0f) *
              CameraMath::View(camPos, camRot);
    return CameraMath::WorldToScreen(vp, camPos, math::ForwardOf(camRot), p, w, h);
}

} // namespace

// fov 90 and a square screen: the edges of the screen are at 45 degrees, so x/z maps directly to pixels
TEST(CameraMath, WorldToScreenMatchesHandComputedPixels) {
    struct Case {
        Vec3 world;
        Vec3 screen;
    };
    Case cases[] = {
        {{0, 0, 5}, {50, 50, 5}},                                      // straight ahead: the centre
        {{1, 0, 1}, {100, 50, 1}},                                     // +X is to the right
        {{0.5f, 0.25f, 1}, {75, 62.5f, 1}}, {{0, -2, 4}, {50, 25, 4}}, // +Y is up, origin lower-left
        {{0.5f, 0, -1}, {25, 50, -1}}, // behind the camera: mirrored, not clipped
    };
    for (const Case& c : cases) {
        Vec3 s = ToScreen({0, 0, 0}, math::Identity(), 90, c.world, 100, 100);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
    }
}

TEST(CameraMath, FieldOfViewIsVerticalAndAspectWidensTheView) {
    // 1280 x 720, vertical fov 90: a point at 45 degrees up is on the top edge, whatever the width
    Vec3 top = ToScreen({0, 0, 0}, math::Identity(), 90, {0, 1, 1}, 1280, 720);
    EXPECT_NEAR(top.y, 720, 1e-2f);
    // horizontally the same angle lands inside the screen: x = (0.5 + 0.5 / aspect) * width
    Vec3 right = ToScreen({0, 0, 0}, math::Identity(), 90, {1, 0, 1}, 1280, 720);
    EXPECT_NEAR(right.x, (0.5f + 0.5f * 720.0f / 1280.0f) * 1280.0f, 1e-2f);
}

TEST(CameraMath, YawedAndMovedCameraSeesItsForwardAtTheCentre) {
    Vec3 pos{3, 4, -2};
    Quat rot = math::Euler(20, 135, 0);
    Vec3 ahead = pos + math::ForwardOf(rot) * 7.0f;
    Vec3 s = ToScreen(pos, rot, 60, ahead, 640, 480);
    EXPECT_NEAR(s.x, 320, 1e-2f);
    EXPECT_NEAR(s.y, 240, 1e-2f);
    EXPECT_NEAR(s.z, 7, 1e-3f);
    Vec3 right = ToScreen(pos, rot, 60, ahead + math::RightOf(rot), 640, 480);
    EXPECT_GT(right.x, 330);
}

TEST(CameraMath, ScreenPointToRayInvertsWorldToScreen) {
    Vec3 pos{1, 10, -8};
    Quat rot = math::Euler(40, -15, 0);
    Mat4 vp =
        CameraMath::Projection(55, CameraMath::Aspect(800, 600), 0.3f, 500.0f) * CameraMath::View(pos, rot);
    Vec3 target{2, 0, 3};
    Vec3 s = CameraMath::WorldToScreen(vp, pos, math::ForwardOf(rot), target, 800, 600);
    Ray ray = CameraMath::ScreenPointToRay(vp, s, 800, 600);
    Vec3 toTarget = math::Normalize(target - pos);
    EXPECT_NEAR(glm::dot(ray.direction, toTarget), 1.0f, 1e-5f);
    EXPECT_NEAR(math::Distance(ray.origin, pos), 0.3f, 0.2f); // starts on the near plane
}

TEST(CameraMath, DegenerateInputsStayFinite) {
    EXPECT_EQ(CameraMath::Aspect(0, 0), 1.0f);
    EXPECT_EQ(CameraMath::Aspect(800, 0), 1.0f);
    Mat4 p = CameraMath::Projection(0, 0, 0, 0);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_TRUE(std::isfinite(p[c][r]));
    Ray ray =
        CameraMath::ScreenPointToRay(p * CameraMath::View({0, 0, 0}, math::Identity()), {0, 0, 0}, 0, 0);
    EXPECT_TRUE(std::isfinite(ray.direction.x));
}

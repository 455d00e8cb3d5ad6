#include "UiTestWorld.h"

#include "engine/ui/SafeArea.h"
#include "engine/ui/TouchTarget.h"

#include <cmath>

using namespace uitest;

TEST(CanvasScale, MatchesWidthAndHeightHalfAndHalf) {
    struct Case {
        float w, h, expected;
    };
    const Case cases[] = {
        {1080, 1920, 1.0f},        {1280, 720, 2.0f / 3.0f}, // sqrt(1280/1080 * 720/1920)
        {2560, 1440, 4.0f / 3.0f}, {1, 1, 1.0f / 1440.0f},   // sqrt(1/1080 * 1/1920)
        {2160, 3840, 2.0f},        {0, 0, 1.0f},             // minimised window: no division by zero
        {-5, 100, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Canvas::ScaleFactorFor(c.w, c.h), c.expected, c.expected * 1e-5f) << c.w << "x" << c.h;
}

TEST_F(UiTestWorld, CanvasCoversTheScreenInCanvasUnits) {
    ui.SetScreenSize(1280, 720);
    ui.Layout();
    RectTransform* rt = canvas->GetRectTransform();
    EXPECT_NEAR(rt->Size().x, 1920, 0.01f);
    EXPECT_NEAR(rt->Size().y, 1080, 0.01f);
    EXPECT_EQ(rt->WorldRect(), (Rect{0, 0, 1280, 720}));
    ui.SetScreenSize(0, 0); // minimised: the last valid size stays
    ui.Layout();
    EXPECT_EQ(canvas->ScreenWidth(), 1280);
}

// Hand-computed: parent (the canvas) is 1080 x 1920 with its pivot at the centre.
TEST_F(UiTestWorld, AnchorsPivotAnchoredPositionAndSizeDelta) {
    RectTransform& rt = UiFactory::CreateRect(world, "r", Root());
    rt.SetAnchors({0.2f, 0.1f}, {0.6f, 0.5f});
    rt.SetPivot({0, 1});
    rt.SetSizeDelta({50, -100});
    rt.SetAnchoredPosition({10, 20});
    // reference = parent point at (0.2, 0.5) = (-324, 0); pivot at (-314, 20)
    EXPECT_EQ(rt.GetTransform().LocalPosition(), Vec3(-314, 20, 0));
    Rect r = rt.GetRect(); // size = 0.4 x parent + sizeDelta, placed around the upper-left pivot
    EXPECT_NEAR(r.x, 0, 1e-3f);
    EXPECT_NEAR(r.y, -668, 1e-3f);
    EXPECT_NEAR(r.width, 482, 1e-3f);
    EXPECT_NEAR(r.height, 668, 1e-3f);
    auto corners = rt.WorldCorners();
    EXPECT_NEAR(corners[0].x, 226, 1e-3f);
    EXPECT_NEAR(corners[0].y, 312, 1e-3f);
    EXPECT_NEAR(corners[2].x, 708, 1e-3f);
    EXPECT_NEAR(corners[2].y, 980, 1e-3f);

    // the same element on a screen twice as large: canvas units unchanged, pixels doubled
    ui.SetScreenSize(2160, 3840);
    ui.Layout();
    EXPECT_EQ(rt.AnchoredPosition(), Vec2(10, 20));
    EXPECT_NEAR(rt.WorldCorners()[0].x, 452, 1e-3f);
    Vec2 local;
    ASSERT_TRUE(rt.ScreenPointToLocalPoint({452 + 200, 1960 - 100}, local));
    EXPECT_NEAR(local.x, 100, 1e-3f);
    EXPECT_NEAR(local.y, -50, 1e-3f);
}

TEST_F(UiTestWorld, ScreenPointToLocalFollowsRotationAndFailsOnlyWhenDegenerate) {
    RectTransform& rt = UiFactory::CreateRect(world, "r", Root(), {200, 100});
    rt.SetAnchoredPosition({100, 0}); // pivot at screen (640, 960)
    rt.GetTransform().SetLocalRotation(math::Euler(0, 0, 90));
    Vec2 local;
    ASSERT_TRUE(rt.ScreenPointToLocalPoint({640, 1010}, local)); // 50 px up = +x after a quarter turn
    EXPECT_NEAR(local.x, 50, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
    EXPECT_TRUE(rt.ContainsScreenPoint({640, 1055}));
    EXPECT_FALSE(rt.ContainsScreenPoint({740, 960})); // inside the unrotated box only

    rt.GetTransform().SetLocalScale({0, 1, 1});
    EXPECT_FALSE(rt.ScreenPointToLocalPoint({640, 960}, local));
    rt.GetTransform().SetLocalScale({1, 1, 1});
    rt.SetSizeDelta({0, 100});
    EXPECT_FALSE(rt.ScreenPointToLocalPoint({640, 960}, local));
}

TEST_F(UiTestWorld, WritingTheTransformMovesAnchoredPosition) {
    RectTransform& rt = UiFactory::CreateRect(world, "r", Root());
    rt.SetAnchors({0, 0}, {0, 0});                // lower-left corner of the canvas: reference (-540, -960)
    rt.GetTransform().SetPosition({100, 200, 0}); // screen pixels, as a joystick moves its base
    EXPECT_EQ(rt.AnchoredPosition(), Vec2(100, 200));
    ui.Layout();
    EXPECT_EQ(rt.GetTransform().Position(), Vec3(100, 200, 0));
    // a resize keeps the anchored position, so the element stays at the corner
    ui.SetScreenSize(2160, 3840);
    ui.Layout();
    EXPECT_EQ(rt.AnchoredPosition(), Vec2(100, 200));
    EXPECT_NEAR(rt.GetTransform().Position().x, 200, 1e-3f);
}

TEST_F(UiTestWorld, SiblingIndexClampsAndCountsInactiveChildren) {
    RectTransform& a = UiFactory::CreateRect(world, "a", Root());
    RectTransform& b = UiFactory::CreateRect(world, "b", Root());
    RectTransform& c = UiFactory::CreateRect(world, "c", Root());
    b.GetGameObject().SetActive(false);
    a.SetSiblingIndex(99);
    EXPECT_EQ(a.GetSiblingIndex(), 2);
    a.SetSiblingIndex(-3);
    EXPECT_EQ(a.GetSiblingIndex(), 0);
    c.SetSiblingIndex(1);
    EXPECT_EQ(b.GetSiblingIndex(), 2);
}

TEST_F(UiTestWorld, SafeAreaFitsItsRectToTheInsets) {
    RectTransform& safe = UiFactory::CreateRect(world, "Safe", Root());
    safe.GetGameObject().AddComponent<SafeArea>();
    canvas->SetSafeArea(10, 0, 0, 0); // a canvas's own insets hold until the system is given some
    ui.Layout();
    EXPECT_EQ(safe.WorldRect(), (Rect{10, 0, 1070, 1920}));
    ui.SetSafeArea(0, 100, 20, 50);
    ui.Layout();
    EXPECT_EQ(safe.WorldRect(), (Rect{0, 50, 1060, 1770}));
    ui.SetSafeArea(5000, 0, 5000, 0); // larger than the screen: empty, never negative
    ui.Layout();
    EXPECT_GE(safe.WorldRect().width, 0);
}

TEST_F(UiTestWorld, TouchTargetsOf48Dp) {
    EXPECT_FLOAT_EQ(TouchTarget::MinimumPixels(160), 48);
    EXPECT_FLOAT_EQ(TouchTarget::MinimumPixels(320), 96);
    EXPECT_FLOAT_EQ(TouchTarget::MinimumPixels(0), 48); // unknown dpi
    int clicks = 0;
    MakeButton("Big", Root(), {0, 0}, {200, 120}, clicks);
    MakeButton("Tiny", Root(), {0, 300}, {40, 40}, clicks);
    engine::log::CaptureSink sink;
    EXPECT_EQ(ui.CheckTouchTargets(), 1);
    ui.SetDpi(480); // 144 px needed: the big one is too short now
    EXPECT_EQ(ui.CheckTouchTargets(), 2);
}

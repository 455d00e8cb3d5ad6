// Real GL on Mesa's software renderer, without a display (SDL_VIDEODRIVER=offscreen). Skipped with a
// message when no GL context can be made.
#include "engine/render/GlBackend.h"
#include "engine/platform/SdlWindowBackend.h"
#include "engine/render/CameraMath.h"
#include "engine/render/DevOverlay.h"
#include "engine/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;
using namespace engine::render;
using engine::platform::SdlWindowBackend;

// Mesa's GL driver keeps allocations until the process ends (libglapi, libEGL_mesa, the JIT); leak
// reports of this executable under the sanitizer preset would only list those.
extern "C" int __lsan_is_turned_off() {
    return 1;
}

namespace {

struct GlFixture : ::testing::Test {
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 0); }
    std::unique_ptr<SdlWindowBackend> window;
    void SetUp() override {
        platform::WindowOptions o;
        o.hidden = true;
        o.width = 320;
        o.height = 200;
        o.msaaSamples = 0;
        window = SdlWindowBackend::Create(o);
        if (!window)
            GTEST_SKIP() << "no GL context on this machine (SDL offscreen video driver failed)";
    }
    RenderFrame Frame(int w, int h) {
        RenderFrame f;
        f.width = w;
        f.height = h;
        Vec3 pos{0, 2, -6};
        Quat rot = math::Euler(15, 0, 0);
        f.camera.view = CameraMath::View(pos, rot);
        f.camera.projection = CameraMath::Projection(60, CameraMath::Aspect(w, h), 0.3f, 500);
        f.camera.position = pos;
        f.camera.forward = math::ForwardOf(rot);
        return f;
    }
    static const uint8_t* Pixel(const Image& img, int x, int yFromTop) {
        return &img.rgba[(size_t(yFromTop) * img.width + x) * 4];
    }
};

} // namespace

TEST(SdlWindowBackend, ParseSizeAcceptsOnlyWidthByHeight) {
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    };
    Case cases[] = {{"1280x720", true, 1280, 720},
                    {"800X600", true, 800, 600},
                    {"1x1", true, 1, 1},
                    {"0x720", false, 0, 0},
                    {"1280x", false, 0, 0},
                    {"x720", false, 0, 0},
                    {"12a0x720", false, 0, 0},
                    {"1280x720x3", false, 0, 0},
                    {"-5x10", false, 0, 0},
                    {"99999x10", false, 0, 0},
                    {"", false, 0, 0}};
    for (const Case& c : cases) {
        int w = -1, h = -1;
        EXPECT_EQ(SdlWindowBackend::ParseSize(c.text, w, h), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(w, c.w);
            EXPECT_EQ(h, c.h);
        }
    }
}

TEST_F(GlFixture, WindowReportsDrawablePixelsAndTranslatesEvents) {
    platform::ScreenSize s = window->GetScreenSize();
    EXPECT_EQ(s.width, 320);
    EXPECT_EQ(s.height, 200);
    int hooked = 0;
    auto id = window->AddEventHook([&](const SDL_Event&) { ++hooked; });
    std::vector<platform::PlatformEvent> out;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window->Window());
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    window->HandleEvent(e, out);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    window->HandleEvent(e, out);
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    window->HandleEvent(e, out);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    window->HandleEvent(quit, out);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].type, platform::PlatformEventType::FocusLost);
    EXPECT_EQ(out[1].type, platform::PlatformEventType::FocusGained);
    EXPECT_EQ(out[2].type, platform::PlatformEventType::QuitRequested);
    EXPECT_EQ(out[3].type, platform::PlatformEventType::QuitRequested);
    EXPECT_EQ(hooked, 4);
    window->RemoveEventHook(id);
    window->HandleEvent(quit, out);
    EXPECT_EQ(hooked, 4);
    EXPECT_GT(window->FrameTime(), 0.0);
}

// A one-sided plane seen from above, drawn once as it is and once mirrored (scale (-1, 1, 1)): both are
// drawn the right way out. With the plain front-face rule the mirrored one would be culled away.
TEST_F(GlFixture, MirroredInstancesAreDrawnTheRightWayOut) {
    GlBackend gl;
    ASSERT_TRUE(gl.Init());
    gl.SetCaptureSamples(1);
    auto plane = MeshBuilder::Plane(2, 2);
    RenderFrame f = Frame(320, 200);
    f.settings.fogStart = 1000;
    f.settings.fogEnd = 2000;
    f.settings.water = false;
    const Color colour = Color::FromHex(0x22cc44);
    DrawBatch plain, mirrored;
    plain.mesh = mirrored.mesh = plane.get();
    plain.lit = mirrored.lit = false;
    plain.instances.push_back({math::TRS({-1.5f, 0, 0}, math::Identity(), math::One), colour});
    mirrored.instances.push_back({math::TRS({1.5f, 0, 0}, math::Identity(), Vec3(-1, 1, 1)), colour});
    mirrored.mirrored = true;
    f.batches = {plain, mirrored};
    Image img;
    ASSERT_TRUE(gl.Capture(f, img));
    for (float x : {-1.5f, 1.5f}) {
        Vec3 at = CameraMath::WorldToScreen(f.camera.projection * f.camera.view, f.camera.position,
                                            f.camera.forward, {x, 0, 0}, 320, 200);
        const uint8_t* p = Pixel(img, int(at.x), 200 - 1 - int(at.y));
        EXPECT_NEAR(p[0], 0x22, 1) << x;
        EXPECT_NEAR(p[1], 0xcc, 1) << x;
        EXPECT_NEAR(p[2], 0x44, 1) << x;
    }
}

TEST_F(GlFixture, ShadersAlsoCompileAsGlslEs) {
    GlBackend es;
    EXPECT_TRUE(es.Init(true));
}

TEST_F(GlFixture, UnlitAndUiColoursReachTheScreenUnchangedAndLitOnesAreShaded) {
    GlBackend gl;
    ASSERT_TRUE(gl.Init());
    gl.SetCaptureSamples(1);
    auto box = MeshBuilder::Box({2, 2, 2});
    RenderFrame f = Frame(320, 200);
    f.settings.fogStart = 1000; // no fog at this distance
    f.settings.fogEnd = 2000;
    DrawBatch unlit;
    unlit.mesh = box.get();
    unlit.lit = false;
    unlit.instances.push_back(
        {math::TRS({-1.6f, 2, 0}, math::Identity(), math::One), Color::FromHex(0x3366cc)});
    DrawBatch lit;
    lit.mesh = box.get();
    lit.instances.push_back({math::TRS({1.6f, 2, 0}, math::Identity(), math::One), Color::FromHex(0x3366cc)});
    f.batches = {unlit, lit};
    UiDrawList ui;
    Color uiColor = Color::FromHex(0xff8800);
    for (Vec2 p : {Vec2(10, 10), Vec2(60, 10), Vec2(60, 40), Vec2(10, 40)}) {
        UiVertex v;
        v.pos = p;
        v.uv = p - Vec2(35, 25);
        v.color = uiColor;
        v.params = Vec4(25, 15, 6, 0);
        v.shape = float(UiShape::RoundedRect);
        ui.vertices.push_back(v);
    }
    ui.indices = {0, 1, 2, 0, 2, 3};
    ui.commands.push_back({nullptr, 0, 6, {}});
    f.ui = &ui;

    Image img;
    ASSERT_TRUE(gl.Capture(f, img));
    ASSERT_EQ(img.width, 320);
    ASSERT_EQ(img.height, 200);
    Vec3 unlitScreen = CameraMath::WorldToScreen(f.camera.projection * f.camera.view, f.camera.position,
                                                 f.camera.forward, {-1.6f, 2, -1}, 320, 200);
    const uint8_t* u = Pixel(img, int(unlitScreen.x), 200 - 1 - int(unlitScreen.y));
    EXPECT_NEAR(u[0], 0x33, 1);
    EXPECT_NEAR(u[1], 0x66, 1);
    EXPECT_NEAR(u[2], 0xcc, 1);
    Vec3 litScreen = CameraMath::WorldToScreen(f.camera.projection * f.camera.view, f.camera.position,
                                               f.camera.forward, {1.6f, 2, -1}, 320, 200);
    const uint8_t* l = Pixel(img, int(litScreen.x), 200 - 1 - int(litScreen.y));
    EXPECT_GT(std::abs(int(l[2]) - 0xcc), 3); // shaded, so not the raw colour
    EXPECT_GT(l[2], l[0]);                    // but still blue
    // the UI's rounded rectangle, lower-left origin: its centre (35, 25) is row 200 - 1 - 25 from the top
    const uint8_t* p = Pixel(img, 35, 200 - 1 - 25);
    EXPECT_EQ(p[0], 0xff);
    EXPECT_EQ(p[1], 0x88);
    EXPECT_EQ(p[2], 0x00);
    // its rounded corner leaves the very corner pixel uncovered
    const uint8_t* corner = Pixel(img, 10, 200 - 1 - 10);
    EXPECT_FALSE(corner[0] == 0xff && corner[1] == 0x88);
    // the sky above the horizon is bluer than it is red
    const uint8_t* sky = Pixel(img, 160, 2);
    EXPECT_GT(sky[2], sky[0]);
}

TEST_F(GlFixture, BadUiIndicesAndEmptyFramesDoNotCrash) {
    GlBackend gl;
    ASSERT_TRUE(gl.Init());
    RenderFrame f = Frame(64, 64);
    UiDrawList ui;
    ui.vertices.resize(3);
    ui.indices = {0, 1, 99};
    ui.commands.push_back({nullptr, 0, 300, {}});
    f.ui = &ui;
    Image img;
    EXPECT_TRUE(gl.Capture(f, img));
    f.width = 0;
    EXPECT_FALSE(gl.Capture(f, img));
    RenderStats s = gl.Render(f);
    EXPECT_EQ(s.drawCalls, 0);
}

TEST_F(GlFixture, DevOverlayTogglesWithF1AndDrawsItsPanels) {
    DevOverlay overlay;
    bool ready = overlay.Init(window->Window(), window->Context());
    EXPECT_EQ(ready, DevOverlay::CompiledIn());
    int drawn = 0;
    overlay.AddPanel("Stats", [&] { ++drawn; });
    overlay.AddPanel("Stats", [&] { drawn += 10; }); // same name: replaces
    EXPECT_EQ(overlay.PanelCount(), 1u);
    overlay.Draw();
    EXPECT_EQ(drawn, 0); // hidden until F1
    SDL_Event f1{};
    f1.type = SDL_KEYDOWN;
    f1.key.keysym.sym = SDLK_F1;
    overlay.HandleEvent(f1);
    EXPECT_EQ(overlay.Visible(), DevOverlay::CompiledIn());
    overlay.Draw();
    EXPECT_EQ(drawn, DevOverlay::CompiledIn() ? 10 : 0);
    overlay.RemovePanel("Stats");
    EXPECT_EQ(overlay.PanelCount(), 0u);
}

// The F1 windows open side by side, not on one spot: columns across the display, then a row below.
TEST(DevOverlayLayout, PanelsOpenSideBySideThenInANewRow) {
    const struct {
        int index;
        float x, y;
    } cases[] = {{0, 10, 10}, {1, 360, 10}, {2, 710, 10}, {3, 10, 340}, {5, 710, 340}, {6, 40, 10}};
    for (const auto& c : cases) {
        DevOverlay::Slot s = DevOverlay::PanelSlot(c.index, 1280, 720);
        EXPECT_EQ(s.x, c.x) << c.index;
        EXPECT_EQ(s.y, c.y) << c.index;
        EXPECT_EQ(s.width, DevOverlay::PanelWidth);
    }
    // a narrow window: one column, panels no wider than the window
    DevOverlay::Slot narrow = DevOverlay::PanelSlot(1, 300, 1000);
    EXPECT_EQ(narrow.x, 10);
    EXPECT_EQ(narrow.y, 340);
    EXPECT_EQ(narrow.width, 280);
}

TEST_F(GlFixture, LitTextureShadesLikeTheSameColourWithoutTexture) {
    GlBackend gl;
    ASSERT_TRUE(gl.Init());
    gl.SetCaptureSamples(1);
    auto box = MeshBuilder::Box({2, 2, 2});
    Color colour = Color::FromHex(0x3366cc);
    CpuImage texture;
    texture.id = 4242;
    texture.width = texture.height = 1;
    texture.pixels = {0x33, 0x66, 0xcc, 0xff};
    Image plain, textured;
    for (bool withTexture : {false, true}) {
        RenderFrame f = Frame(160, 100);
        DrawBatch b;
        b.mesh = box.get();
        b.texture = withTexture ? &texture : nullptr;
        b.instances.push_back(
            {math::TRS({0, 2, 0}, math::Identity(), math::One), withTexture ? Color::White() : colour});
        f.batches = {b};
        ASSERT_TRUE(gl.Capture(f, withTexture ? textured : plain));
    }
    const uint8_t* a = Pixel(plain, 80, 50);
    const uint8_t* t = Pixel(textured, 80, 50);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(a[i], t[i], 3) << "channel " << i; // decoded once, not twice
}

TEST_F(GlFixture, CachedShadowsMatchFullShadowsAndFollowMovedCasters) {
    GlBackend cached, full;
    ASSERT_TRUE(cached.Init());
    ASSERT_TRUE(full.Init());
    cached.SetCaptureSamples(1);
    full.SetCaptureSamples(1);
    full.SetShadowCaching(false);
    auto box = MeshBuilder::Box({1, 1, 1});
    auto floor = MeshBuilder::Box({20, 0.2f, 20});
    auto scene = [&](float pillarX) {
        RenderFrame f = Frame(160, 100);
        f.camera.focus = {0, 0, 0};
        DrawBatch ground, pillar;
        ground.mesh = floor.get();
        ground.instances.push_back({math::TRS({0, -0.1f, 4}, math::Identity(), math::One), Color::White()});
        pillar.mesh = box.get();
        pillar.instances.push_back(
            {math::TRS({pillarX, 1.5f, 4}, math::Identity(), {1, 3, 1}), Color::White()});
        f.batches = {ground, pillar};
        return f;
    };
    auto differing = [](const Image& a, const Image& b) {
        int n = 0;
        for (size_t i = 0; i < a.rgba.size(); ++i)
            n += std::abs(int(a.rgba[i]) - int(b.rgba[i])) > 2;
        return n;
    };
    Image c, f2;
    for (int i = 0; i < 3; ++i) // the first frame draws everything, the next ones reuse the still casters
        ASSERT_TRUE(cached.Capture(scene(0), c));
    ASSERT_TRUE(full.Capture(scene(0), f2));
    EXPECT_EQ(differing(c, f2), 0);
    ASSERT_TRUE(cached.Capture(scene(2), c)); // a caster moved: its shadow moves with it
    ASSERT_TRUE(full.Capture(scene(2), f2));
    EXPECT_EQ(differing(c, f2), 0);
    Image before;
    ASSERT_TRUE(full.Capture(scene(0), before));
    EXPECT_GT(differing(before, f2), 50); // and the picture did change
}

// The shop's icons draw every skin once at start: a capture lets go of the meshes it was the first to
// upload, and keeps those that frames already use.
TEST_F(GlFixture, ACaptureLetsGoOfTheMeshesOnlyItUploaded) {
    GlBackend gl;
    ASSERT_TRUE(gl.Init());
    gl.SetCaptureSamples(1);
    auto box = MeshBuilder::Box({1, 1, 1});
    RenderFrame f = Frame(64, 64);
    DrawBatch b;
    b.mesh = box.get();
    b.instances.push_back({math::TRS({0, 2, 0}, math::Identity(), math::One), Color::White()});
    f.batches = {b};
    Image img;
    ASSERT_TRUE(gl.Capture(f, img));
    EXPECT_EQ(gl.MeshesOnGpu(), 0u);
    gl.Render(f);
    EXPECT_EQ(gl.MeshesOnGpu(), 1u);
    ASSERT_TRUE(gl.Capture(f, img));
    EXPECT_EQ(gl.MeshesOnGpu(), 1u);
}

// Below a render scale of 1 the scene is drawn smaller and stretched over the whole picture, and the UI
// is drawn after it at full size: the box shows where it shows at full scale, in front of a box behind it
// that is drawn later (the smaller scene is still depth tested), and the UI's edge stays on its pixel.
// With multisampling on as well, the scene is resolved first, then stretched.
TEST_F(GlFixture, AScaledSceneFillsThePictureUnderAFullSizeUi) {
    const struct {
        int samples;
        float scale;
    } cases[] = {{1, 1.0f}, {1, 0.5f}, {4, 0.7f}, {4, 1.0f}};
    auto box = MeshBuilder::Box({2, 2, 2});
    UiDrawList ui;
    for (Vec2 p : {Vec2(10, 10), Vec2(60, 10), Vec2(60, 40), Vec2(10, 40)}) {
        UiVertex v;
        v.pos = p;
        v.uv = p - Vec2(35, 25);
        v.color = Color::FromHex(0xff8800);
        v.params = Vec4(25, 15, 0, 0); // square corners
        v.shape = float(UiShape::RoundedRect);
        ui.vertices.push_back(v);
    }
    ui.indices = {0, 1, 2, 0, 2, 3};
    ui.commands.push_back({nullptr, 0, 6, {}});
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.samples << " samples, scale " << c.scale);
        GlBackend gl;
        ASSERT_TRUE(gl.Init());
        gl.SetSamples(c.samples);
        gl.SetRenderScale(c.scale);
        RenderFrame f = Frame(320, 200);
        f.settings.fogStart = 1000;
        f.settings.fogEnd = 2000;
        DrawBatch unlit;
        unlit.mesh = box.get();
        unlit.lit = false;
        unlit.instances.push_back(
            {math::TRS({1.6f, 2, 0}, math::Identity(), math::One), Color::FromHex(0x3366cc)});
        DrawBatch behind = unlit; // on the camera's line through the first box, further away
        behind.instances = {{math::TRS({3.2f, 2, 5}, math::Identity(), math::One), Color::FromHex(0xcc2211)}};
        f.batches = {unlit, behind};
        f.ui = &ui;
        Image img;
        ASSERT_TRUE(gl.Capture(f, img));
        ASSERT_EQ(img.width, 320);
        ASSERT_EQ(img.height, 200);
        Vec3 at = CameraMath::WorldToScreen(f.camera.projection * f.camera.view, f.camera.position,
                                            f.camera.forward, {1.6f, 2, -1}, 320, 200);
        const uint8_t* b = Pixel(img, int(at.x), 200 - 1 - int(at.y));
        EXPECT_NEAR(b[0], 0x33, 2);
        EXPECT_NEAR(b[1], 0x66, 2);
        EXPECT_NEAR(b[2], 0xcc, 2);
        for (int x : {10, 59}) { // the UI rectangle's first and last columns are wholly its colour
            const uint8_t* p = Pixel(img, x, 200 - 1 - 25);
            EXPECT_EQ(p[0], 0xff) << x;
            EXPECT_EQ(p[1], 0x88) << x;
        }
        for (int x : {9, 60}) // and the columns beside them hold none of it
            EXPECT_FALSE(Pixel(img, x, 200 - 1 - 25)[1] == 0x88) << x;
    }
}

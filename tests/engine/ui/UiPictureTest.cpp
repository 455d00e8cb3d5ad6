// The UI drawn for real (OpenGL on Mesa's software renderer, SDL's offscreen driver): fills, shapes,
// rotation and outlined text land where the layout says. Skipped where no GL context can be made.
#include "UiTestWorld.h"

#include "engine/platform/SdlWindowBackend.h"
#include "engine/render/GlBackend.h"
#include "engine/render/PngFile.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

#include <cstdlib>

using namespace uitest;

// Mesa's GL driver keeps a few allocations until the process ends, from a module it has unloaded by then,
// so no suppression can name it: leak checks are off for this executable only (the UI code's own leaks
// are checked by test_engine_ui, which runs without a GL driver).
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace {

struct UiPicture : UiTestWorld {
    static constexpr int Size = 400;
    std::unique_ptr<platform::SdlWindowBackend> window;
    render::Image picture;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform::WindowOptions o;
        o.hidden = true;
        o.width = Size;
        o.height = Size;
        o.msaaSamples = 0;
        window = platform::SdlWindowBackend::Create(o);
        if (!window)
            GTEST_SKIP() << "no GL context on this machine (SDL offscreen video driver failed)";
        ui.SetScreenSize(Size, Size);
        ui.Layout(); // the canvas takes the new size at layout
    }
    void Render() {
        render::GlBackend gl;
        ASSERT_TRUE(gl.Init());
        gl.SetCaptureSamples(1);
        render::RenderFrame frame;
        frame.width = frame.height = Size;
        frame.ui = &ui.BuildDrawList();
        ASSERT_TRUE(gl.Capture(frame, picture));
        if (const char* dir = std::getenv("HD_UI_PICTURE_DIR")) // for a look by eye
            render::PngFile::Write(std::string(dir) + "/" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                                       ".png",
                                   picture);
    }
    // Colour at a pixel in UI coordinates (origin lower-left).
    Color At(Vec2 p) const {
        int x = int(p.x), y = Size - 1 - int(p.y);
        const uint8_t* px = &picture.rgba[(size_t(y) * Size + size_t(x)) * 4];
        return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, 1};
    }
    static bool Near(Color a, Color b) {
        return std::fabs(a.r - b.r) < 0.1f && std::fabs(a.g - b.g) < 0.1f && std::fabs(a.b - b.b) < 0.1f;
    }
    // An image placed by its centre in pixels, `size` pixels across.
    Image& Place(const std::string& name, Vec2 centrePx, float sizePx, Color color) {
        float s = canvas->ScaleFactor();
        Image& image = UiFactory::CreateImage(world, name, Root(), {sizePx / s, sizePx / s}, color);
        image.GetTransform().SetPosition({centrePx.x, centrePx.y, 0});
        return image;
    }
};

const Color Red{1, 0, 0, 1}, Green{0, 1, 0, 1}, White{1, 1, 1, 1}, Black{0, 0, 0, 1};

} // namespace

TEST_F(UiPicture, RadialFillRunsClockwiseFromTheTop) {
    Image& timer = Place("Timer", {100, 300}, 160, Red);
    timer.SetShape(ImageShape::Circle);
    timer.SetFillMethod(FillMethod::Radial360);
    timer.SetFillAmount(0.25f);
    Image& bar = Place("Bar", {300, 300}, 160, Green);
    bar.SetFillMethod(FillMethod::Horizontal);
    bar.SetFillAmount(0.5f);
    Render();
    EXPECT_TRUE(Near(At({140, 340}), Red));   // upper-right quarter filled
    EXPECT_FALSE(Near(At({60, 340}), Red));   // upper-left empty
    EXPECT_FALSE(Near(At({140, 260}), Red));  // lower-right empty
    EXPECT_FALSE(Near(At({178, 378}), Red));  // outside the circle, inside its box
    EXPECT_TRUE(Near(At({240, 300}), Green)); // left half of the bar
    EXPECT_FALSE(Near(At({360, 300}), Green));
}

TEST_F(UiPicture, RotatedRoundedRectangleAndRing) {
    Image& diamond = Place("Diamond", {100, 100}, 100, Green);
    diamond.SetShape(ImageShape::RoundedRectangle);
    diamond.SetCornerRadius(2);
    diamond.GetTransform().SetRotation(math::Euler(0, 0, 45));
    Image& ring = Place("Ring", {300, 100}, 120, Red);
    ring.SetShape(ImageShape::Ring);
    ring.SetBorderWidth(20 / canvas->ScaleFactor());
    Render();
    EXPECT_TRUE(Near(At({100, 165}), Green));  // a point of the diamond above the unrotated square
    EXPECT_FALSE(Near(At({145, 145}), Green)); // the unrotated square's corner is empty
    EXPECT_TRUE(Near(At({300, 150}), Red));    // in the ring's band (radius 40..60)
    EXPECT_FALSE(Near(At({300, 100}), Red));   // its hole
}

TEST_F(UiPicture, OutlinedTextIsDrawnInsideItsRectangle) {
    std::string error;
    ui.SetDefaultFont(Font::Load(std::string(HD_ASSETS_BUILD_DIR) + "/fonts/DejaVuSans-Bold.ttf", error));
    ASSERT_TRUE(ui.DefaultFont()) << error;
    Image& back = Place("Back", {200, 200}, 400, Color(0.2f, 0.3f, 0.8f, 1));
    back.SetRaycastTarget(false);
    float s = canvas->ScaleFactor();
    Text& label = UiFactory::CreateText(world, "Label", Root(), {300 / s, 120 / s}, "HEX", 90 / s);
    label.SetOutline(Black, 4 / s);
    Render();
    int white = 0, black = 0, outside = 0;
    for (int y = 0; y < Size; y += 2)
        for (int x = 0; x < Size; x += 2) {
            Color c = At({float(x), float(y)});
            bool inRect = x >= 50 && x < 350 && y >= 140 && y < 260;
            if (Near(c, White))
                (inRect ? white : outside)++;
            if (Near(c, Black))
                (inRect ? black : outside)++;
        }
    EXPECT_GT(white, 300); // the letters
    EXPECT_GT(black, 100); // their outline
    EXPECT_EQ(outside, 0);
}

// Starts the real game offscreen (SDL's offscreen video driver on Mesa), lets the car drive for a moment
// and checks the frame: water around the arena, white tiles, the blue car near the middle of the view.
// Skipped, with the reason, when this machine cannot open a GL window.
#include "app/GameRunner.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "tests/visual/arena/OffscreenGameOptions.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

namespace {

struct Counts {
    int water = 0, white = 0, blue = 0, red = 0;
};

Counts Classify(const engine::render::Image& img, int x0, int y0, int x1, int y1) {
    Counts c;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
            int r = p[0], g = p[1], b = p[2];
            if (r > 200 && g > 200 && b > 200)
                ++c.white;
            else if (b > 150 && r < 90 && g > 90 && g < 200)
                ++c.blue; // the car's paint
            else if (b > r + 40 && b > 100)
                ++c.water;
            if (r > 170 && g < 90 && b < 90)
                ++c.red;
        }
    return c;
}

std::string Shoot(int width, int height, int frames) {
    const engine::runtime::EngineOptions options =
        tests::visual::OffscreenGameOptions("arena", width, height);
    const std::filesystem::path dir = options.saveDir;
    engine::runtime::Engine engine(options);
    if (engine.IsHeadless())
        return {};
    std::ostringstream err;
    if (!app::StartGame(engine, err))
        return "!" + err.str();
    for (int i = 0; i < frames; ++i)
        engine.RunFrame();
    std::string png =
        (dir / ("arena-" + std::to_string(width) + "x" + std::to_string(height) + ".png")).string();
    if (!engine.Renderer().SaveScreenshot(png))
        return "!no screenshot";
    return png;
}

} // namespace

TEST(ArenaPicture, ArenaOverWaterWithTheCarInView) {
    for (auto [w, h] : {std::pair{720, 1280}, std::pair{1280, 720}}) {
        std::string png = Shoot(w, h, 150);
        if (png.empty())
            GTEST_SKIP() << "no GL window on this machine";
        ASSERT_NE(png[0], '!') << png;
        engine::render::Image img;
        ASSERT_TRUE(engine::render::PngFile::Read(png, img));
        std::cout << "frame: " << png << "\n";
        Counts all = Classify(img, 0, 0, img.width, img.height);
        Counts middle = Classify(img, img.width / 4, img.height / 4, img.width * 3 / 4, img.height * 3 / 4);
        int pixels = img.width * img.height;
        EXPECT_GT(all.white, pixels / 20) << "tiles";
        EXPECT_GT(middle.blue, 200) << "the car near the middle";
        EXPECT_GT(all.water + all.white, pixels / 4);
    }
}

// Renders the engine sandbox offscreen (SDL's offscreen video driver on Mesa) and checks the picture:
// not blank, hex tiles where the sandbox says tiles are, the UI drawn on top, water around the arena.
// Skipped, with the reason, when this machine cannot make a GL context.
#include "engine/render/PngFile.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

using engine::render::Image;
using engine::render::PngFile;

namespace {

struct Probes {
    std::vector<std::pair<int, int>> tiles;
    int uiX = -1, uiY = -1, uiR = 0, uiG = 0, uiB = 0;
};

Probes ReadProbes(const std::string& path) {
    Probes p;
    std::ifstream in(path);
    std::string kind;
    while (in >> kind) {
        if (kind == "tile") {
            int x, y;
            in >> x >> y;
            p.tiles.emplace_back(x, y);
        } else if (kind == "ui") {
            in >> p.uiX >> p.uiY >> p.uiR >> p.uiG >> p.uiB;
        }
    }
    return p;
}

struct Rgb {
    int r, g, b;
};

Rgb At(const Image& img, int x, int y) {
    const uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
    return {p[0], p[1], p[2]};
}

class SandboxPicture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        namespace fs = std::filesystem;
        fs::path dir = fs::temp_directory_path() / ("hd-visual-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        png = (dir / "sandbox.png").string();
        probes = (dir / "sandbox.probes").string();
        std::string cmd = std::string("SDL_VIDEODRIVER=offscreen \"") + HD_SANDBOX_EXE +
                          "\" --size 960x540 --screenshot \"" + png + "\" --probes \"" + probes + "\" > \"" +
                          (dir / "log.txt").string() + "\" 2>&1";
        int status = std::system(cmd.c_str());
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void SetUp() override {
        if (exitCode == 77)
            GTEST_SKIP() << "no OpenGL context on this machine (SDL offscreen driver): visual checks skipped";
        ASSERT_EQ(exitCode, 0) << "engine-sandbox --screenshot failed";
        ASSERT_TRUE(PngFile::Read(png, image));
        ASSERT_EQ(image.width, 960);
        ASSERT_EQ(image.height, 540);
    }
    static inline std::string png, probes;
    static inline int exitCode = -1;
    Image image;
};

} // namespace

TEST_F(SandboxPicture, IsNotBlank) {
    std::set<int> colours;
    double sum = 0, sumSq = 0;
    int n = 0;
    for (int y = 0; y < image.height; y += 4)
        for (int x = 0; x < image.width; x += 4) {
            Rgb c = At(image, x, y);
            colours.insert((c.r / 8) << 10 | (c.g / 8) << 5 | (c.b / 8));
            double l = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
            sum += l;
            sumSq += l * l;
            ++n;
        }
    double mean = sum / n;
    double deviation = std::sqrt(std::max(0.0, sumSq / n - mean * mean));
    EXPECT_GT(colours.size(), 100u);
    EXPECT_GT(deviation, 15.0);
}

TEST_F(SandboxPicture, TilesAreDrawnWhereTheSceneHasThem) {
    Probes p = ReadProbes(probes);
    ASSERT_GE(p.tiles.size(), 4u) << "the sandbox reported too few open tiles";
    int tileLike = 0;
    for (auto [x, y] : p.tiles) {
        Rgb c = At(image, x, y);
        int lo = std::min({c.r, c.g, c.b}), hi = std::max({c.r, c.g, c.b});
        // a lit white tile top: light and nearly grey (water and sky are strongly blue)
        if (lo > 150 && hi - lo < 40)
            ++tileLike;
        else
            ADD_FAILURE() << "no tile colour at " << x << "," << y << ": " << c.r << " " << c.g << " " << c.b;
    }
    EXPECT_EQ(tileLike, int(p.tiles.size()));
}

TEST_F(SandboxPicture, UiIsDrawnOnTopWithItsExactColour) {
    Probes p = ReadProbes(probes);
    ASSERT_GE(p.uiX, 0);
    Rgb c = At(image, p.uiX, p.uiY);
    EXPECT_NEAR(c.r, p.uiR, 2);
    EXPECT_NEAR(c.g, p.uiG, 2);
    EXPECT_NEAR(c.b, p.uiB, 2);
}

TEST_F(SandboxPicture, WaterAndSkyFrameTheArena) {
    // the top corners look past the arena at the water and the sky: clearly blue
    for (int x : {8, image.width - 8}) {
        Rgb c = At(image, x, 8);
        EXPECT_GT(c.b, c.r + 30) << "corner at x=" << x;
    }
}

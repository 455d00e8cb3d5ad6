// The auto graphics quality from scripted frame times: down after sustained overload, up after
// sustained room, deaf to short spikes, and no back and forth between two levels; and where a run's
// choice comes from.
#include "engine/render/AutoQuality.h"
#include "engine/render/GraphicsQualityControl.h"
#include "engine/render/IRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine::render;

namespace {

// Feeds `seconds` of frames of `ms` each; returns every level change on the way.
std::vector<QualityLevel> Feed(AutoQuality& q, double ms, double seconds) {
    std::vector<QualityLevel> changes;
    for (double t = 0; t < seconds * 1000.0; t += ms)
        if (auto l = q.AddFrame(ms))
            changes.push_back(*l);
    return changes;
}

using Levels = std::vector<QualityLevel>;
constexpr auto Low = QualityLevel::Low;
constexpr auto Medium = QualityLevel::Medium;
constexpr auto High = QualityLevel::High;

} // namespace

TEST(AutoQualityTest, SustainedOverloadStepsDownOneLevelAtATime) {
    AutoQuality q(High);
    EXPECT_EQ(Feed(q, 20, 3), Levels{}); // the first window holds the start: not judged
    EXPECT_EQ(Feed(q, 20, 2), Levels{}); // not yet a whole window
    EXPECT_EQ(Feed(q, 20, 1.5), Levels{Medium});
    EXPECT_EQ(Feed(q, 20, 3), Levels{}); // the window after a switch is not judged
    EXPECT_EQ(Feed(q, 20, 3), Levels{Low});
    EXPECT_EQ(Feed(q, 40, 30), Levels{}); // nothing below low
}

TEST(AutoQualityTest, ShortSpikesAndFramesNearTheBudgetChangeNothing) {
    AutoQuality q(High);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Feed(q, 12, 2), Levels{});
        EXPECT_EQ(Feed(q, 60, 0.5), Levels{}); // a stage loading, a save
    }
    EXPECT_EQ(Feed(q, 16, 60), Levels{}); // within the budget but without room: stays
    EXPECT_EQ(q.Level(), High);
}

TEST(AutoQualityTest, SustainedRoomStepsUp) {
    AutoQuality q(Low);
    EXPECT_EQ(Feed(q, 5, 14), Levels{}); // the first window is not judged, then 12 s of room
    EXPECT_EQ(Feed(q, 5, 3), Levels{Medium});
    EXPECT_EQ(Feed(q, 5, 20), Levels{High});
}

TEST(AutoQualityTest, NoBackAndForthBetweenALevelThatIsTooSlowAndOneWithRoom) {
    AutoQuality q(High);
    // high costs 20 ms, medium 8 ms: one more try at high after a long spell of room, then never again
    std::vector<QualityLevel> changes;
    for (int i = 0; i < 40; ++i) {
        double ms = q.Level() == High ? 20 : 8;
        for (QualityLevel l : Feed(q, ms, 3))
            changes.push_back(l);
    }
    EXPECT_EQ(changes, (Levels{Medium, High, Medium}));
    EXPECT_EQ(q.Level(), Medium);
}

TEST(AutoQualityTest, ChoicesAndStartLevels) {
    EXPECT_TRUE(ParseQualityChoice("auto")->IsAuto());
    EXPECT_EQ(ParseQualityChoice("low")->fixed, Low);
    EXPECT_EQ(ParseQualityChoice("high")->Name(), "high");
    for (const char* bad : {"", "HIGH", "ultra", "medium "})
        EXPECT_FALSE(ParseQualityChoice(bad)) << bad;
    EXPECT_EQ(StartLevelFor("llvmpipe (LLVM 15.0.6, 256 bits)"), Medium);
    EXPECT_EQ(StartLevelFor("Mali-G78"), High);
    // a browser's name, with the device under it when the browser tells it
    EXPECT_EQ(StartLevelFor("WebKit WebGL (ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), "
                            "SwiftShader driver)) / WebGL 2.0"),
              Medium);
    EXPECT_EQ(ProfileOf(High).samples, 4); // the look of today
    EXPECT_LT(ProfileOf(Low).shadowMapSize, ProfileOf(Medium).shadowMapSize);
}

// Where a run's choice comes from (the flag, else the stored choice, else auto), what a new choice
// stores, and what the levels do to the frame.
TEST(GraphicsQualityControlTest, FlagThenStoredThenAutoAndANewChoiceIsStoredAndApplied) {
    engine::Time time;
    engine::Random random{1};
    engine::FrameLoop loop{time};
    engine::scene::World world{loop, time, random};
    NullRenderBackend backend;
    Renderer renderer{loop, world, backend};
    std::vector<std::string> stored;
    auto make = [&](std::string flag, std::string saved) {
        GraphicsQualityControl::Setup s;
        s.flag = std::move(flag);
        s.stored = std::move(saved);
        s.store = [&](const std::string& c) { stored.push_back(c); };
        s.glRenderer = "llvmpipe (LLVM 15.0.6, 256 bits)";
        return std::make_unique<GraphicsQualityControl>(loop, renderer, std::move(s));
    };
    EXPECT_EQ(make("low", "high")->Choice().Name(), "low");
    EXPECT_EQ(make("", "high")->Choice().Name(), "high");
    auto fallback = make("", "ultra"); // a stored choice that is no level: auto, from the driver's start
    EXPECT_TRUE(fallback->Choice().IsAuto());
    EXPECT_EQ(fallback->Level(), Medium);
    EXPECT_TRUE(stored.empty()); // reading a choice stores nothing

    fallback->SetChoice(QualityChoice{Low});
    EXPECT_EQ(stored, std::vector<std::string>{"low"});
    EXPECT_EQ(renderer.Quality(), Low);
    renderer.Settings().shadowMapSize = 2048;
    EXPECT_EQ(renderer.BuildFrame().settings.shadowMapSize, ProfileOf(Low).shadowMapSize);
    fallback->SetChoice(QualityChoice{});
    EXPECT_EQ(stored.back(), "auto");
    EXPECT_EQ(renderer.Quality(), Low); // auto goes on from the level in use
}

// The auto graphics quality from scripted frame times: down after sustained overload, up after
// sustained room, deaf to short spikes, and no back and forth between two levels.
#include "engine/render/AutoQuality.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(Feed(q, 5, 11), Levels{});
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
    EXPECT_EQ(ProfileOf(High).samples, 4); // the look of today
    EXPECT_LT(ProfileOf(Low).shadowMapSize, ProfileOf(Medium).shadowMapSize);
}

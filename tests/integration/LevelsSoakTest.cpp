// Many bots-only stages in a row (run under the asan preset): every stage ends, the saved position moves
// on by one stage each time through a bonus stage into the next level, and nothing leaks or trips the
// sanitizers on the way.
#include "tests/support/BotsOnlyScenario.h"

#include <gtest/gtest.h>

namespace tests::levels {
namespace {

TEST(LevelsSoakTest, TwelveStagesFromTwoSeeds) {
    for (uint64_t seed : {21u, 22u}) {
        LevelsGameWorld game(BotsOnlyScenario::Options(seed));
        ASSERT_TRUE(game.PlayStages(12, BotsOnlyScenario::MaxFramesPerStage)) << "seed " << seed;
        // 12 stages from level 6 stage 1: through the bonus stage 10 into level 7 stage 3
        EXPECT_EQ(game.Record().LevelData, (game::Infrastructure::LevelData{7, 3, false, 62}))
            << "seed " << seed;
        EXPECT_FALSE(game.tw.Log().ContainsError("could not be prepared"));
        EXPECT_LE(game.Spawn().SpawnedCount(), 5u);
    }
}

} // namespace
} // namespace tests::levels

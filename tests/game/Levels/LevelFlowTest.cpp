// Stages of the real game, headless: prepared, started, won and lost.
#include "tests/game/Levels/LevelsGameWorld.h"

#include <gtest/gtest.h>

namespace tests::levels {
namespace {

TEST(LevelFlowTest, BotsOnlyStagesFollowOneAnother) {
    LevelsGameWorld game({.seed = 3});
    game.Follow();
    ASSERT_TRUE(game.PlayStages(2)) << "two bots-only stages end by themselves";
    EXPECT_EQ(game.Record().LevelData.SubLevelId, 3);
    EXPECT_TRUE(game.tw.Log().Contains("Level to load 1"));
    EXPECT_TRUE(game.tw.Log().Contains("Bot fell down, fallen bots amount 2, needed amount to finish 2"));
}

} // namespace
} // namespace tests::levels

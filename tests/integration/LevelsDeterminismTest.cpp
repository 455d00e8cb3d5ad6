// The same seed plays the same stages: two bots-only stages run twice from one seed end in the same
// state (saved progress, every bot's and tile's pose and state, the frame count); another seed differs.
#include "tests/support/BotsOnlyScenario.h"

#include <gtest/gtest.h>

namespace tests::levels {
namespace {

TEST(LevelsDeterminismTest, TheSameSeedGivesTheSameFinalState) {
    const uint64_t first = BotsOnlyScenario::Run(11, 2);
    ASSERT_NE(first, 0u) << "both stages ended";
    EXPECT_EQ(BotsOnlyScenario::Run(11, 2), first);
    EXPECT_NE(BotsOnlyScenario::Run(12, 2), first) << "the seed reaches the stages";
}

} // namespace
} // namespace tests::levels

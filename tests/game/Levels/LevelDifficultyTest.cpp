// The adaptive difficulty on the game's own composer, settings and save: the win-rate walk from the
// first-launch record, the manual setter, the 50-s lowering and its restoration at the next stage.
#include "game/Bots/BotMovementController.h"
#include "game/Bots/BotMovementSensors.h"
#include "game/Levels/DifficultySetterUI.h"
#include "game/Levels/LevelDifficultyController.h"
#include "game/PlayerLogic/PlayerController.h"
#include "tests/support/LevelsGameWorld.h"

#include <gtest/gtest.h>

namespace tests::levels {
namespace {

using game::Levels::LevelDifficultyController;
using game::Levels::LevelFinishContext;

// Each test gets its own world with a player in it. Controllers from Fresh work on that world's
// composer, save and scheduler, so what they change can be read back through the game, and the
// world has to outlive them.
struct DifficultyWalkTest : ::testing::Test {
    LevelsGameWorld game{{.botsOnly = false}};

    // A controller of our own on the game's services, started from a first-launch record.
    std::unique_ptr<LevelDifficultyController> Fresh() {
        auto controller = std::make_unique<LevelDifficultyController>(
            game.Get<game::Core::GridTriggerComposer>(), game.startup->Settings(), game.Save(), game.Save(),
            game.Spawn(), game.tw.Engine().Scheduler());
        // Nine wins and one loss make the starting rate 90: each of the ten records is worth ten
        // points. The single loss sits last, at index 9, which decides which record a later win
        // pushes out.
        game::Infrastructure::GamePlayerData firstLaunch;
        firstLaunch.DifficultySaveData.SessionRecords = std::vector<bool>(9, true);
        firstLaunch.DifficultySaveData.SessionRecords.push_back(false);
        controller->PlayerDataInitialized(firstLaunch);
        return controller;
    }
    float LiftDelay() { return game.Get<game::Core::GridTriggerComposer>().DelayBetweenLift(); }
    static LevelFinishContext Result(bool won) { return LevelFinishContext{{1, 1, false, 1}, won}; }
};

TEST_F(DifficultyWalkTest, EachResultMovesTheRateTenPointsTowardItAndIsSaved) {
    struct Walk {
        std::vector<bool> results;
        float rate;
        float delay;
        int difficulty;
    };
    // Every row starts at 90. A loss replaces a win and takes ten points, a win replaces a loss
    // and adds ten, so {false, true} goes 90, 80, 90. With no record of the other kind left the
    // rate stays put: a second win keeps 100, a tenth loss keeps 0.
    const Walk walks[] = {
        {{}, 90, 9, 4},
        {{false}, 80, 8, 3},
        {{true}, 100, 9, 4},
        {{true, true}, 100, 9, 4},
        {{false, false}, 70, 7, 2},
        {std::vector<bool>(9, false), 0, 5, 1},
        {std::vector<bool>(10, false), 0, 5, 1},
        {{false, true}, 90, 9, 4},
    };
    for (const Walk& walk : walks) {
        // The world is shared by all rows and keeps the save of the row before; only the new
        // first-launch record brings the rate back to 90.
        auto controller = Fresh();
        for (bool won : walk.results)
            controller->OnLevelFinish(Result(won));
        EXPECT_FLOAT_EQ(controller->GetWinRate(), walk.rate) << walk.results.size() << " results";
        EXPECT_FLOAT_EQ(LiftDelay(), walk.delay);
        EXPECT_EQ(LevelDifficultyController::GetDifficultyByWinRate(controller->GetWinRate()),
                  walk.difficulty);
        EXPECT_EQ(controller->SessionRecords().size(), 10u);
        // The saved rate is compared for rows with at least one result that end strictly between 0
        // and 100; the empty row has reported no finish that could have been saved.
        if (!walk.results.empty() && walk.rate != 100 && walk.rate != 0) {
            EXPECT_FLOAT_EQ(game.Record().DifficultySaveData.WinRate, walk.rate);
        }
    }
    EXPECT_TRUE(game.tw.Log().Contains("Win Rate is 90"));
}

TEST_F(DifficultyWalkTest, TheOldestRecordOfTheOtherOutcomeGoes) {
    auto controller = Fresh();
    controller->OnLevelFinish(Result(false)); // the oldest win goes
    std::vector<bool> expected(8, true);
    expected.push_back(false); // the first-launch loss
    expected.push_back(false);
    EXPECT_EQ(controller->SessionRecords(), expected);
    EXPECT_EQ(game.Record().DifficultySaveData.SessionRecords, expected);
    controller->OnLevelFinish(Result(true)); // now the first-launch loss, not the newest one
    // Indices 0 to 7 are wins, 8 is the first-launch loss and 9 the loss just added. Removing
    // index 8 and appending a win leaves eight wins, a loss, a win.
    expected.erase(expected.begin() + 8);
    expected.push_back(true);
    EXPECT_EQ(controller->SessionRecords(), expected);
}

TEST_F(DifficultyWalkTest, ByHandAndOutsideTheTableTheSettingsDelayAndFactorOne) {
    // The factor is read from spawned bots, so the stage has to be prepared before the difficulty
    // is set.
    ASSERT_TRUE(game.UntilPrepared());
    auto& controller = game.Get<LevelDifficultyController>();
    controller.SetDifficulty(2);
    EXPECT_FLOAT_EQ(LiftDelay(), 7);
    controller.SetDifficulty(7);
    EXPECT_FLOAT_EQ(LiftDelay(), game.startup->Settings().DelayBetweenLift());
    // An empty list would let the loop below pass without checking a single bot.
    ASSERT_FALSE(game.Spawn().SpawnedBots().empty());
    for (auto* bot : game.Spawn().SpawnedBots())
        EXPECT_FLOAT_EQ(bot->MovementSensors()->FirstRayModifier(), 1);
    EXPECT_EQ(LevelDifficultyController::GetDifficultyName(4), "Super Hard");
    EXPECT_EQ(LevelDifficultyController::GetDifficultyName(7), "Wrong num of difficulty");
}

TEST(DifficultyLoweringTest, FiftySecondsAfterTheStartBotsLookShortAndTheNextStageRestores) {
    LevelsGameWorld game({.botsOnly = false});
    game.Follow();
    ASSERT_TRUE(game.UntilReleased());
    // nobody moves, so nothing falls and the stage keeps running past 50 s
    game.HoldPlayer();
    for (auto* bot : game.Spawn().SpawnedBots())
        bot->MovementController()->AllowToMove = false;
    auto& controller = game.Get<LevelDifficultyController>();
    const float winRateFactor = game.startup->Settings().BotsDifficultyRaycastLenghtModifiers()[3]; // rate 90
    // The bot list is read afresh on every call, so the same lambda serves both this stage and the
    // next one.
    auto factors = [&] {
        std::vector<float> out;
        for (auto* bot : game.Spawn().SpawnedBots()) // held-back ones included
            out.push_back(bot->MovementSensors()->ThirdRayModifier());
        return out;
    };
    for (float f : factors())
        EXPECT_FLOAT_EQ(f, winRateFactor);
    EXPECT_TRUE(controller.IsLoweringPending());
    // 1.5 + 48 gives 49.5 s, just short of the limit; the further second below reaches 50.5 s, so
    // the change must fall between the two checks.
    game.tw.StepSeconds(48.0); // 1.5 s of countdown have passed already
    ASSERT_FALSE(game.FinishTracking().IsAlreadyFinished()) << "bots still on the arena";
    for (float f : factors())
        EXPECT_FLOAT_EQ(f, winRateFactor);
    game.tw.StepSeconds(1.0);
    ASSERT_FALSE(factors().empty());
    for (float f : factors())
        EXPECT_FLOAT_EQ(f, 0.5f);
    // a loss keeps the bots; the next stage's preparation gives them the win-rate factor again
    game.FinishTracking().FinishLevel(false);
    EXPECT_FALSE(controller.IsLoweringPending()) << "the finish cancels the timer";
    ASSERT_TRUE(game.UntilPrepared(400));
    ASSERT_FALSE(factors().empty());
    // The loss has moved the rate from 90 to 80, which may select another factor than the one read
    // at the start. The check therefore only asks that the lowered value is gone.
    for (float f : factors())
        EXPECT_NE(f, 0.5f);
}

} // namespace
} // namespace tests::levels

namespace tests::levels {
namespace {

TEST(DifficultySetterTest, TheScenesSetterAppliesItsButtonsDifficulty) {
    LevelsGameWorld game({.botsOnly = false, .autoStart = false});
    ASSERT_TRUE(game.UntilPrepared());
    auto* setter = game.tw.World().FindObjectOfType<game::Levels::DifficultySetterUI>(true);
    ASSERT_NE(setter, nullptr) << "the scene carries the developer overlay's difficulty setter";
    // Difficulties count from 1 and both tables from 0, hence k - 1: button 1 gives 5 s between
    // lifts, button 4 gives 9 s.
    const float expected[] = {5, 7, 8, 9};
    for (int k = 1; k <= 4; ++k) {
        setter->OnDifficultyClicked(k);
        EXPECT_FLOAT_EQ(game.Get<game::Core::GridTriggerComposer>().DelayBetweenLift(), expected[k - 1]);
        for (auto* bot : game.Spawn().SpawnedBots())
            EXPECT_FLOAT_EQ(bot->MovementSensors()->FirstRayModifier(),
                            game.startup->Settings().BotsDifficultyRaycastLenghtModifiers()[size_t(k - 1)]);
    }
}

} // namespace
} // namespace tests::levels

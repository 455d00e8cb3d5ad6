// Scores of a real stage: survival points per drop-out, place rewards at the finish, the money paid.
#include "game/ScoreLogic/ScoreController.h"
#include "game/Bots/Bot.h"
#include "game/ScoreLogic/MoneyService.h"
#include "tests/support/LevelsGameWorld.h"

#include <gtest/gtest.h>

namespace {

using game::ScoreLogic::ScoreController;
using tests::levels::LevelsGameWorld;

const char* ThreeBots = R"({"Levels": [{"Bots": [{"BotPrefab": "BotRacer", "AmountToSpawn": 3}]}]})";

void Drop(game::Bots::Bot& bot) {
    bot.GetTransform().SetPosition({0, -5, 0}); // the bots controller removes it in the next frame
}

} // namespace

TEST(ScoreController, EachDropOutPaysTheCarsInPlayAndTheFinishPaysByPlace) {
    LevelsGameWorld game({.botsOnly = false, .levelsJson = ThreeBots});
    ASSERT_TRUE(game.UntilReleased());
    game.HoldPlayer();
    auto& score = game.Get<ScoreController>();
    auto bots = game.Spawn().SpawnedBots(); // A, B, C in spawn order
    ASSERT_EQ(bots.size(), 3u);
    std::vector<std::shared_ptr<game::Core::ScoreData>> abc;
    for (auto* bot : bots)
        abc.push_back(bot->SharedScoreData());
    auto& player = *score.PlayerScoreData();
    const int moneyBefore = game.Record().Money;

    Drop(*bots[0]);
    game.tw.Step(2);
    EXPECT_EQ(abc[1]->Score.Value(), 5);
    EXPECT_EQ(abc[2]->Score.Value(), 5);
    EXPECT_EQ(player.Score.Value(), 5);
    EXPECT_EQ(abc[0]->Score.Value(), 0) << "a car that dropped out earns nothing more";
    Drop(*bots[1]);
    game.tw.Step(2);
    EXPECT_EQ(abc[2]->Score.Value(), 10);
    EXPECT_EQ(player.Score.Value(), 10);
    Drop(*bots[2]); // the last one: the player reaches 15, then the stage is won
    game.tw.Step(2);
    ASSERT_TRUE(game.FinishTracking().IsAlreadyFinished());
    EXPECT_EQ(player.Score.Value(), 200);
    EXPECT_EQ(abc[2]->Score.Value(), 100);
    EXPECT_EQ(abc[1]->Score.Value(), 100);
    EXPECT_EQ(abc[0]->Score.Value(), 50);
    EXPECT_EQ(game.Record().Money, moneyBefore + 400) << "the first place's 200, doubled";
    EXPECT_TRUE(game.tw.Log().Contains("Level: 1, SubLevel: 1 is <color=green>finished</color>"));
    EXPECT_TRUE(game.tw.Log().Contains("Deposit money 400"));
}

TEST(ScoreController, EqualScoresRankBotsInSpawnOrderBeforeThePlayerAndAWinClearsTheBotsFirst) {
    LevelsGameWorld game({.botsOnly = false, .levelsJson = ThreeBots});
    ASSERT_TRUE(game.UntilReleased());
    game.HoldPlayer();
    auto& score = game.Get<ScoreController>();
    auto bots = game.Spawn().SpawnedBots();
    ASSERT_EQ(bots.size(), 3u);
    auto first = score.ScoreDatas();
    EXPECT_EQ(first, score.ScoreDatas()) << "every reader gets the same order";
    ASSERT_EQ(first.size(), 4u);
    EXPECT_TRUE(first.back()->IsPlayer) << "all at 0: the bots in spawn order, then the player";
    auto a = bots[0]->SharedScoreData(), b = bots[1]->SharedScoreData(), c = bots[2]->SharedScoreData();

    Drop(*bots[0]);
    game.tw.Step(2);
    auto ranked = score.ScoreDatas(); // B, C and the player at 5, A at 0
    ASSERT_EQ(ranked.size(), 4u);
    EXPECT_EQ(ranked[0], b);
    EXPECT_EQ(ranked[1], c);
    EXPECT_TRUE(ranked[2]->IsPlayer) << "a tie with a bot ranks the bot first";
    EXPECT_EQ(ranked[3], a);

    score.AddPickedMoney();
    score.AddPickedMoney();
    const int moneyBefore = game.Record().Money;
    game.tw.Input().PressKey(engine::input::Key::L); // the development key wins the stage
    game.tw.Step(2);
    ASSERT_TRUE(game.FinishTracking().IsAlreadyFinished());
    // the won stage's bots are cleared before the places are paid: every clearing pays the player 5 more
    EXPECT_EQ(score.PlayerScoreData()->Score.Value(), 200);
    EXPECT_EQ(c->Score.Value(), 100);
    EXPECT_EQ(b->Score.Value(), 100);
    EXPECT_EQ(a->Score.Value(), 50);
    EXPECT_EQ(score.PickedUpMoneyCount(), 2) << "still readable on the finish board";
    EXPECT_EQ(game.Record().Money, moneyBefore + 400);
    ASSERT_TRUE(game.UntilPrepared(600));
    EXPECT_EQ(score.PickedUpMoneyCount(), 0);
}

TEST(ScoreController, PlacesPastTheTableEarnTheLastPlacesReward) {
    const int expected[] = {200, 100, 100, 50, 50, 50, 50, 50, 50};
    for (int place = 1; place <= 9; ++place)
        EXPECT_EQ(ScoreController::RewardForPlace(place), expected[place - 1]) << place;
}

// The rewards loop as a player meets it, headless on the real game: a stage played to its end (its bots
// fall), the finish board, the roulette stopped through the UI, the local test ad watched to its end (or
// closed early), the money saved and still there when the game is started again on the same store.
#include "engine/ui/Button.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/Integrations/AdsService.h"
#include "game/Integrations/TestAdCard.h"
#include "game/Integrations/TestAdNetwork.h"
#include "game/UI/FinishLevelPopUp.h"
#include "game/UI/RewardRoulette.h"
#include "tests/support/LevelsGameWorld.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace {

using game::Integrations::TestAdNetwork;
using tests::levels::LevelsGameOptions;
using tests::levels::LevelsGameWorld;

struct Store {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("hd-rewards-" + std::to_string(getpid()) + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Store() { std::filesystem::create_directories(dir); }
    ~Store() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

LevelsGameOptions Options(const Store& store) {
    LevelsGameOptions o;
    o.botsOnly = false;
    o.levelsJson = R"({"Levels": [{"Bots": [{"BotPrefab": "BotRacer", "AmountToSpawn": 3}]}]})";
    o.autoContinue = false;
    o.saveDir = store.dir;
    return o;
}

// Plays the stage to its end: the player's car held still, the bots dropped off the arena one by one.
// The test ad has loaded by then. The board is up at the end; the money before the stage is returned.
int PlayToTheBoard(LevelsGameWorld& game) {
    EXPECT_TRUE(game.UntilReleased());
    const int before = game.Record().Money;
    game.HoldPlayer();
    game.tw.StepSeconds(TestAdNetwork::InitSeconds + TestAdNetwork::LoadSeconds);
    for (auto* bot : game.Spawn().SpawnedBots()) {
        bot->GetGameObject().SetActive(true); // a bot held back at a corner too
        bot->GetTransform().SetPosition({0, -5, 0});
        game.tw.Step(2);
    }
    EXPECT_TRUE(game.FinishTracking().IsAlreadyFinished());
    EXPECT_TRUE(game.FinishTracking().LastResult());
    return before;
}

// Quits the way the program does (the record is stored at the quit) and ends the game.
void Quit(std::optional<LevelsGameWorld>& game) {
    game->tw.RequestQuit();
    game->tw.Step(60);
    game.reset();
}

int SavedMoney(const Store& store) {
    LevelsGameOptions o = Options(store);
    o.autoStart = false;
    LevelsGameWorld game(o);
    return game.Record().Money;
}

} // namespace

TEST(RewardsIntegration, TheRouletteStoppedAndTheTestAdWatchedPayTheMultipliedExtraKeptAcrossARestart) {
    Store store;
    int expected = 0;
    {
        std::optional<LevelsGameWorld> game(std::in_place, Options(store));
        const int before = PlayToTheBoard(*game);
        EXPECT_EQ(game->Record().Money, before + 2 * 200) << "the first place's reward, doubled";
        auto* board = game->FinishBoard();
        auto* roulette = board->Roulette();
        game->tw.StepSeconds(0.8);
        ASSERT_TRUE(game->PressStopRoulette());
        const int modifier = roulette->Modifier();
        ASSERT_GE(modifier, 2);
        auto& ads = *game::Integrations::AdsService::Instance();
        auto* card = static_cast<TestAdNetwork&>(ads.Network()).Card();
        ASSERT_TRUE(card->IsShowing()) << "the test ad is up";
        game->tw.StepSeconds(2.5);
        EXPECT_FALSE(game->PressContinue()) << "the card takes the tap: nothing under it can be pressed";
        game->tw.StepSeconds(TestAdNetwork::WatchSeconds - 2.5 + 0.1);
        EXPECT_FALSE(card->IsShowing());
        EXPECT_TRUE(game->tw.Log().Contains("Rewarded watched"));
        expected = before + 2 * 200 + 2 * (200 * modifier - 200);
        EXPECT_EQ(game->Record().Money, expected) << "the extra of x" << modifier << ", doubled";
        ASSERT_TRUE(game->UntilPrepared()) << "the watched ad continues as the button would";
        EXPECT_EQ(game->Preparation().CurrentLevel().SubLevelId, 2);
        Quit(game);
    }
    EXPECT_EQ(SavedMoney(store), expected);
}

TEST(RewardsIntegration, AnAdClosedEarlyPaysNothingAndTheBoardWaitsForContinue) {
    Store store;
    int expected = 0;
    {
        std::optional<LevelsGameWorld> game(std::in_place, Options(store));
        const int before = PlayToTheBoard(*game);
        expected = before + 2 * 200;
        game->tw.StepSeconds(0.8);
        ASSERT_TRUE(game->PressStopRoulette());
        auto& ads = *game::Integrations::AdsService::Instance();
        auto* card = static_cast<TestAdNetwork&>(ads.Network()).Card();
        ASSERT_TRUE(card->IsShowing());
        game->tw.StepSeconds(2);
        ASSERT_TRUE(game->tw.Engine().Ui().Events().SimulateClick(*card->CloseButton()));
        game->tw.StepSeconds(TestAdNetwork::WatchSeconds);
        EXPECT_EQ(game->Record().Money, expected) << "closed early: nothing extra";
        EXPECT_FALSE(game->tw.Log().Contains("Rewarded watched"));
        EXPECT_EQ(game->Preparation().CurrentLevel().SubLevelId, 1) << "still on the board";
        ASSERT_TRUE(game->PressContinue());
        ASSERT_TRUE(game->UntilPrepared());
        Quit(game);
    }
    EXPECT_EQ(SavedMoney(store), expected);
}

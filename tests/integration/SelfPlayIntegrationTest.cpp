// hexderby's self-play in process: --bots-only kept through a reload of the settings file, and N stages
// played through the menu's buttons with one line each, then the quit.
#include "app/GameRunner.h"
#include "app/NoviceDriver.h"
#include "app/SelfPlay.h"
#include "engine/assets/FileWatcher.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "game/Core/GameSettings.h"
#include "game/Grid/GridDataContainer.h"
#include "game/Grid/GridPart.h"
#include "game/Infrastructure/SaveLoadDataService.h"
#include "game/Levels/LevelsContainer.h"
#include "game/PlayerLogic/Player.h"
#include "game/PlayerLogic/PlayerController.h"
#include "tests/support/GameBoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using tests::support::GameBoot;
using tests::support::TestWorld;

namespace {

TEST(SelfPlayIntegrationTest, BotsOnlyStaysOnWhenTheSettingsFileIsReRead) {
    TestWorld tw(GameBoot::WorldOptions());
    // a copy of the shipped assets, so the settings file can be rewritten
    game::Infrastructure::GamePaths paths = GameBoot::ShippedAssets();
    std::filesystem::path assets = tw.SaveDir() / "assets";
    std::filesystem::create_directories(assets);
    for (const auto& entry : std::filesystem::directory_iterator(paths.assets))
        if (entry.is_regular_file())
            std::filesystem::copy_file(entry.path(), assets / entry.path().filename());
    paths.assets = assets;
    GameBoot game(tw, paths);
    game::Core::GameSettings& settings = game.Startup().Settings();
    ASSERT_FALSE(settings.TestOnlyBotMode); // the shipped file says false
    app::KeepBotsOnly(tw.Engine(), game.Startup());
    EXPECT_TRUE(settings.TestOnlyBotMode);

    std::string text;
    {
        std::ifstream in(assets / "GameSettings.json");
        std::stringstream s;
        s << in.rdbuf();
        text = s.str();
    }
    const std::string from = "\"WithTutorial\": true", to = "\"WithTutorial\": false";
    ASSERT_NE(text.find(from), std::string::npos);
    text.replace(text.find(from), from.size(), to);
    text += "\n"; // a different size: the watcher sees the change even within one timestamp tick
    std::ofstream(assets / "GameSettings.json") << text;
    tw.Engine().Files().CheckNow();
    EXPECT_FALSE(settings.WithTutorial);   // the file was re-read...
    EXPECT_TRUE(settings.TestOnlyBotMode); // ...and the flag still holds
}

TEST(SelfPlayIntegrationTest, PlaysTheAskedStagesThroughTheMenuAndQuits) {
    TestWorld tw(GameBoot::WorldOptions());
    GameBoot game(tw);
    app::KeepBotsOnly(tw.Engine(), game.Startup());
    std::ostringstream out;
    app::SelfPlay play(tw.Engine(), game.Startup(), 2, out);
    std::vector<app::SelfPlay::StageResult> results;
    play.OnStage([&](const app::SelfPlay::StageResult& r) { results.push_back(r); });
    tw.StepUntil([&] { return tw.App().GetQuitReason() != engine::platform::QuitReason::None; },
                 60 * 60 * 10);
    ASSERT_EQ(results.size(), 2u);
    for (size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(results[i].levelId, 1);
        EXPECT_EQ(results[i].subLevelId, int(i) + 1);
        EXPECT_GT(results[i].seconds, 0);
        if (results[i].won) { // won by the bots falling: all of them
            EXPECT_EQ(results[i].botsFallen, results[i].botsInStage);
        }
    }
    std::string lines = out.str();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2);
    EXPECT_EQ(lines.rfind("stage 1-1 (#1): ", 0), 0u) << lines;
    // each line is written when its finish board is left: the first board's roulette was stopped and its
    // test ad watched to the end (headless), so the money then holds the extra of the multiplier too
    EXPECT_NE(lines.find("player out of play"), std::string::npos) << lines;
    EXPECT_NE(lines.find(" watched, money "), std::string::npos) << lines;
    app::SelfPlay::StageResult played{2, 10, 20, true, 31.04, 0, 0};
    played.place = 1;
    played.cars = 1;
    played.rouletteModifier = 3;
    played.adWatched = true;
    played.money = 6200;
    EXPECT_EQ(app::SelfPlay::Describe(played),
              "stage 2-10 (#20): won in 31.0 s of game time, 0 of 0 bots fallen, place 1 of 1, roulette x3 "
              "watched, money 6200");
    played.playerInPlay = false;
    played.rouletteModifier = 0;
    EXPECT_EQ(
        app::SelfPlay::Describe(played),
        "stage 2-10 (#20): won in 31.0 s of game time, 0 of 0 bots fallen, player out of play, money 6200");
}

// In a landscape window the missile panel covers the menu's buttons, its GET over START: self-play waits
// until the panel has opened instead of tapping what lies under it while it fades in, so the stage that
// takes missiles (the third: the first is the tutorial's) takes one free load, not both and then an ad.
TEST(SelfPlayIntegrationTest, TakesOneMissileLoadBeforeAStageInALandscapeWindow) {
    auto options = GameBoot::WorldOptions();
    options.width = 1280;
    options.height = 720;
    TestWorld tw(options);
    GameBoot game(tw);
    std::ostringstream out;
    app::SelfPlay play(tw.Engine(), game.Startup(), 3, out);
    ASSERT_TRUE(tw.StepUntil([&] { return tw.App().GetQuitReason() != engine::platform::QuitReason::None; },
                             60 * 60 * 10));
    ASSERT_EQ(play.StagesPlayed(), 3) << out.str();
    const auto* data =
        game.SceneScope().Resolve<game::Infrastructure::SaveLoadDataService>().GamePlayerData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->FreeMissilesSaveData.FreeMissilesToday, 1);
}

// A stage that cannot be prepared ends self-play with a line saying why, instead of waiting forever.
TEST(SelfPlayIntegrationTest, AStageThatCannotBePreparedEndsTheRunWithItsReason) {
    TestWorld tw(GameBoot::WorldOptions());
    GameBoot game(tw);
    auto* levels = tw.World().Systems().Get<game::Levels::LevelsContainer>();
    ASSERT_TRUE(levels);
    ASSERT_FALSE(game::Levels::LevelsContainer::LoadFromText(
        R"({"Levels": [{"Bots": [{"BotPrefab": "BotRacer", "AmountToSpawn": 2}], "LevelObjects": ["NoSuchObject"]}]})",
        "broken levels", *levels));
    app::KeepBotsOnly(tw.Engine(), game.Startup());
    std::ostringstream out;
    app::SelfPlay play(tw.Engine(), game.Startup(), 3, out);
    ASSERT_TRUE(tw.StepUntil([&] { return tw.App().GetQuitReason() != engine::platform::QuitReason::None; },
                             60 * 30));
    EXPECT_EQ(play.StagesPlayed(), 0);
    EXPECT_EQ(play.Failure(), "stage 1-1 could not be prepared: no level object template \"NoSuchObject\"");
    EXPECT_NE(out.str().find("self-play stopped: stage 1-1 could not be prepared"), std::string::npos)
        << out.str();
}

// The novice driver in a self-played stage: it lets the car run on over a whole floor, sees the tiles that
// redden straight ahead, and turns away with an arrow key a reaction time later, through the input's axis.
TEST(SelfPlayIntegrationTest, TheNoviceDriverTurnsAwayFromTilesReddeningAheadAfterItsReactionTime) {
    TestWorld tw(GameBoot::WorldOptions());
    GameBoot game(tw);
    std::ostringstream out;
    app::SelfPlay play(tw.Engine(), game.Startup(), 1, out);
    app::NoviceDriver driver(tw.Engine(), game.Startup());
    ASSERT_TRUE(tw.StepUntil([&] { return game.Startup().SceneScope() != nullptr; }, 600));
    auto& player = game.SceneScope().Resolve<game::PlayerLogic::Player>();
    ASSERT_TRUE(tw.StepUntil([&] { return player.GetPlayerController()->IsInputAllowed; }, 60 * 30));
    EXPECT_EQ(driver.Holding(), 0);
    tw.StepSeconds(0.3);
    EXPECT_EQ(driver.Holding(), 0) << "a whole floor ahead";

    // a band of tiles 1.5 to 3.5 units straight ahead begins to sink
    engine::Vec3 at = player.Rigidbody()->GetTransform().Position();
    engine::Vec3 heading = player.Transform()->Forward();
    heading.y = 0;
    heading = engine::math::Normalize(heading);
    for (game::Grid::GridPart* tile :
         game.SceneScope().Resolve<game::Grid::GridDataContainer>().GridParts()) {
        engine::Vec3 d = tile->OriginPos() - at;
        d.y = 0;
        const float ahead = engine::math::Dot(d, heading);
        if (ahead > 1.5f && ahead < 3.5f &&
            std::fabs(engine::math::Dot(d, engine::math::Cross(engine::math::Up, heading))) < 1.5f)
            tile->MakeRed(0.1f, 0.0f, 0.5f, nullptr);
    }
    const double seen = tw.Engine().GetTime().TimeSinceStart();
    ASSERT_TRUE(tw.StepUntil([&] { return driver.Holding() != 0; }, 60));
    const double reaction = tw.Engine().GetTime().TimeSinceStart() - seen;
    EXPECT_GE(reaction, 0.25);
    EXPECT_LT(reaction, 0.6);
    tw.Step();
    EXPECT_EQ(tw.Engine().Input().GetAxis("Horizontal") > 0, driver.Holding() > 0); // the keys' own axis
    EXPECT_NE(tw.Engine().Input().GetAxis("Horizontal"), 0.0f);
}

} // namespace

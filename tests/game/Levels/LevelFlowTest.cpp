// Stages of the real game, headless: prepared, started, won and lost (the fixture presses start and the
// finish board's continue through the UI).
#include "engine/render/Camera.h"
#include "engine/ui/NoticeBoard.h"
#include "game/CameraLogic/CameraContainer.h"
#include "game/CameraLogic/CameraController.h"
#include "game/CameraLogic/CameraRigBuilder.h"
#include "game/CameraLogic/CameraUnitsTrackService.h"
#include "game/Core/LevelNumbers.h"
#include "game/Grid/Point.h"
#include "game/Levels/LevelFinishDispatcher.h"
#include "game/PlayerLogic/PlayerController.h"
#include "game/UI/CameraPlacementService.h"
#include "game/Utils/Extensions.h"
#include "tests/support/LevelsGameWorld.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace tests::levels {
namespace {

using game::Bots::Bot;
using game::Infrastructure::LevelData;

// With three bots in one entry, two drive from the start and one is held back, so a single fall
// reaches the two-remaining rule.
const char* OneEntryOfThree = R"({"Levels": [{"Bots": [{"BotPrefab": "BotRacer", "AmountToSpawn": 3}]}]})";
// One bot more than above: the first fall leaves three, the second leaves two, which puts the
// rule's boundary between them.
const char* OneEntryOfFour = R"({"Levels": [{"Bots": [{"BotPrefab": "BotRacer", "AmountToSpawn": 4}]}]})";
// Two entries, to show that holding back is counted per entry while the falls needed to win are
// counted over both, 2 + 3 = 5.
const char* TwoPlusThree = R"({"Levels": [{"Bots": [{"BotPrefab": "BotRacer", "AmountToSpawn": 2},
                                                      {"BotPrefab": "BotBuggy", "AmountToSpawn": 3}]}]})";

// Drops a bot below the floor; the bots controller removes and reports it in the next frame.
void Drop(Bot& bot) {
    bot.GetTransform().SetPosition({0, -5, 0});
}
// Moves the object that carries the player's rigidbody. The fall is only noticed while the game
// runs, so callers step a few frames before they check the result.
void DropPlayer(LevelsGameWorld& game) {
    game.Get<game::PlayerLogic::Player>().Rigidbody()->GetTransform().SetPosition({0, -5, 0});
}
TEST(LevelFlowTest, BotsOnlyStagesFollowOneAnother) {
    LevelsGameWorld game({.seed = 3});
    game.Follow();
    ASSERT_TRUE(game.UntilPrepared());
    EXPECT_FALSE(game.Get<game::PlayerLogic::Player>().GetGameObject().ActiveSelf()) << "no player car";
    EXPECT_EQ(game.Preparation().HiddenBotsCount(), 0u) << "every bot drives in the bots-only mode";
    EXPECT_TRUE(game.Get<game::CameraLogic::CameraUnitsTrackService>().IsCameraOnBot());
    ASSERT_TRUE(game.PlayStages(2)) << "two bots-only stages end by themselves";
    EXPECT_EQ(game.Record().LevelData.SubLevelId, 3);
    // The saved running number is that of the stage last finished, while the stage number already
    // points to the next: after 1-1 and 1-2 the record says stage 3 with running number 2.
    EXPECT_EQ(game.Record().LevelData.RawLevelId, 2);
    // One line per preparation, and both stages belong to level 1. An exact count of 2 also shows
    // that the third stage has not been loaded yet.
    EXPECT_EQ(game.tw.Log().Count("Level to load 1"), 2);
    EXPECT_TRUE(game.tw.Log().Contains("Bot fell down, fallen bots amount 2, needed amount to finish 2"));
    EXPECT_TRUE(game.tw.Log().Contains("Level: 1, SubLevel: 1 is <color=green>finished</color>"));
}

// A lost stage advances the save just as a won one does. The test follows one loss from the fall
// through the saved record to the preparation of stage 4.
TEST(LevelFlowTest, ALostStageIsNotPlayedAgain) {
    LevelsGameWorld game({.botsOnly = false, .startAt = std::pair{1, 3}});
    game.Follow();
    ASSERT_TRUE(game.UntilReleased());
    EXPECT_FALSE(game.Get<game::PlayerLogic::Player>().IsDead);
    DropPlayer(game);
    game.tw.Step(2);
    EXPECT_TRUE(game.FinishTracking().IsAlreadyFinished());
    EXPECT_FALSE(game.FinishTracking().LastResult());
    // Stage 4 comes next; the running number stays at 3, the lost stage's own, until the next
    // preparation works out a new one.
    EXPECT_EQ(game.Record().LevelData, (LevelData{1, 4, false, 3}));
    EXPECT_TRUE(game.Get<game::PlayerLogic::Player>().IsDead) << "marked dead when it fell";
    ASSERT_TRUE(game.UntilPrepared(200)) << "the continue action 2 s later starts the saved stage";
    EXPECT_EQ(game.Preparation().CurrentLevel().SubLevelId, 4);
    EXPECT_FALSE(game.Get<game::PlayerLogic::Player>().IsDead) << "cleared when the car is placed";
}

TEST(LevelFlowTest, FinishingStageTenMovesToTheNextLevelAndTheListenersGetACopy) {
    LevelsGameWorld game({.botsOnly = false, .startAt = std::pair{1, 10}});
    game.Follow();
    ASSERT_TRUE(game.UntilReleased());
    EXPECT_TRUE(game.Preparation().CurrentLevel().IsBonus);
    EXPECT_EQ(game.Spawn().SpawnedCount(), 0u) << "no bots on the bonus stage";

    // a controller of our own whose only finish listener keeps what it was given
    struct Keeper : game::Levels::ILevelFinishedListener {
        std::vector<game::Levels::LevelFinishContext> got;
        void OnLevelFinish(const game::Levels::LevelFinishContext& c) override { got.push_back(c); }
    } keeper;
    // This dispatcher knows the keeper alone, so the finish below does not reach the game's own
    // score, money or difficulty listeners.
    game::Levels::LevelFinishDispatcher dispatcher({&keeper});
    // The controller shares the game's preparation and save, which is why its finish shows up in
    // game.Record() and its StartNextLevel can be awaited with UntilPrepared.
    game::Levels::LevelsController controller(game.Preparation(), dispatcher, game.Save(), game.Save(),
                                              game.tw.Engine().Scheduler(), game.tw.Engine().Notices());
    controller.FinishLevel(true);
    // Stage 10 is a level's last, so the level goes up by one and the stage returns to 1. The
    // running number is still 10 here and becomes 11 once stage 2-1 is prepared.
    EXPECT_EQ(game.Record().LevelData, (LevelData{2, 1, false, 10}));
    ASSERT_EQ(keeper.got.size(), 1u);
    EXPECT_EQ(keeper.got[0].LevelData, (LevelData{1, 10, false, 10}));
    EXPECT_TRUE(keeper.got[0].IsSuccess);
    controller.StartNextLevel();
    ASSERT_TRUE(game.UntilPrepared());
    EXPECT_EQ(game.Preparation().CurrentLevel(), (LevelData{2, 1, false, 11}));
    EXPECT_EQ(keeper.got[0].LevelData, (LevelData{1, 10, false, 10})) << "a copy, not the current level";
}

TEST(LevelFlowTest, LevelFinishListenersCleanUpBeforeScoringBeforePayingAndSaveLast) {
    LevelsGameWorld game({.botsOnly = true});
    const auto& listeners = game.Get<game::Levels::LevelFinishDispatcher>().Listeners();
    // Looks for the class name inside the runtime type name, whose exact form depends on the
    // compiler, and returns the position of the first match or -1. Renaming a listener class
    // therefore breaks this test without any change in order.
    auto indexOf = [&](const std::string& name) -> int {
        for (size_t i = 0; i < listeners.size(); ++i)
            if (std::string(typeid(*listeners[i]).name()).find(name) != std::string::npos)
                return int(i);
        return -1;
    };
    ASSERT_FALSE(listeners.empty());
    const int difficulty = indexOf("LevelDifficultyController");
    const int cleanUp = indexOf("LevelEnvironmentPreparationService");
    const int score = indexOf("ScoreController");
    const int money = indexOf("MoneyService");
    const int save = indexOf("SaveOnLevelFinish");
    EXPECT_EQ(difficulty, 0);
    EXPECT_EQ(cleanUp, 1);
    EXPECT_EQ(save, int(listeners.size()) - 1) << "the save hears the finish last";
    // A missing listener has index -1, which would satisfy a "comes before" comparison by
    // accident; both positions are checked before they are compared.
    ASSERT_GE(score, 0);
    ASSERT_GE(money, 0);
    EXPECT_LT(cleanUp, score) << "a won stage's bots are cleared before the places are paid";
    EXPECT_LT(score, money) << "the money service pays the place reward, not the survival points";
}

TEST(LevelFlowTest, OneEntryOfThreeHoldsOneBackUntilTwoRemain) {
    LevelsGameWorld game({.botsOnly = false, .levelsJson = OneEntryOfThree});
    game.Follow();
    ASSERT_TRUE(game.UntilReleased());
    game.HoldPlayer();
    // The list is copied, so bots[0] and the held-back bot can still be addressed after the spawn
    // service's own list changes.
    auto bots = game.Spawn().SpawnedBots();
    ASSERT_EQ(bots.size(), 3u);
    ASSERT_EQ(game.Preparation().HiddenBotsCount(), 1u);
    // The held-back bot is the last of its entry, and with a single entry that is the last of the
    // whole list.
    Bot* hidden = bots.back();
    EXPECT_FALSE(hidden->GetGameObject().ActiveSelf());
    // The bot waits on one of the grid's corner points; which one does not matter, so a match with
    // any of them within 0.01 is enough.
    bool atCorner = false;
    for (auto* corner : game.Get<game::Grid::GridDataContainer>().CornerPoints())
        atCorner |= engine::math::Distance(corner->GetTransform().Position(),
                                           hidden->GetTransform().Position()) < 0.01f;
    EXPECT_TRUE(atCorner);

    // Held-back bots count as remaining: 3 - 1 leaves one driving bot and the hidden one, and that
    // is the two that trigger the entry.
    Drop(*bots[0]);
    game.tw.Step(2);
    EXPECT_TRUE(hidden->GetGameObject().ActiveSelf()) << "two remain: the held-back bot comes in";
    EXPECT_TRUE(game.tw.Log().Contains("Hidden bot " + hidden->GetGameObject().Name() + " activated!"));
    EXPECT_EQ(game.Preparation().HiddenBotsCount(), 0u);
    auto* camera = game.Get<game::CameraLogic::CameraContainer>().Camera();
    EXPECT_FALSE(game::Utils::Extensions::IsInScreenBounds(*camera, hidden->GetTransform().Position()))
        << "it enters away from the player's view";
}

// The boundary of the rule above: with three bots still in, the held-back one waits.
TEST(LevelFlowTest, AHeldBackBotWaitsWhileThreeRemain) {
    LevelsGameWorld game({.botsOnly = false, .levelsJson = OneEntryOfFour});
    game.Follow();
    ASSERT_TRUE(game.UntilReleased());
    game.HoldPlayer();
    auto bots = game.Spawn().SpawnedBots();
    ASSERT_EQ(bots.size(), 4u);
    ASSERT_EQ(game.Preparation().HiddenBotsCount(), 1u);
    Bot* hidden = bots.back();
    Drop(*bots[0]);
    game.tw.StepSeconds(1.5); // past the first retry too
    EXPECT_FALSE(hidden->GetGameObject().ActiveSelf()) << "three remain: it stays held back";
    EXPECT_EQ(game.Preparation().HiddenBotsCount(), 1u);
    // The second fall takes the count from three to two. The bot must now appear within two
    // frames, without waiting for a one-second retry.
    Drop(*bots[1]);
    game.tw.Step(2);
    EXPECT_TRUE(hidden->GetGameObject().ActiveSelf()) << "two remain: it comes in";
}

TEST(LevelFlowTest, HeldBackBotsRetryEverySecondWhileEveryCornerIsOnScreen) {
    LevelsGameWorld game({.botsOnly = false, .levelsJson = OneEntryOfThree});
    game.Follow();
    ASSERT_TRUE(game.UntilReleased());
    game.HoldPlayer();
    game.tw.StepSeconds(0.5); // the game view's blend is over
    // The camera controller has to be stopped before the camera is placed by hand; otherwise its
    // chase would move the camera again and corners could leave the picture.
    game.Get<game::CameraLogic::CameraController>().StopAllMovement();
    engine::render::Camera* camera = game.Get<game::CameraLogic::CameraContainer>().Camera();
    camera->GetTransform().SetPosition({0, 30, 0});
    camera->GetTransform().SetRotation(engine::math::Euler(90, 0, 0));
    // From height 30 looking straight down, 100 degrees reach 30 * tan(50°), about 36 units from
    // the centre at height 0. The 5 degrees set later reach only about 1.3 units, which leaves the
    // corners outside.
    camera->fieldOfView = 100; // the whole arena, every corner on screen

    auto bots = game.Spawn().SpawnedBots();
    Bot* hidden = bots.back();
    Drop(*bots[0]);
    game.tw.Step(2);
    EXPECT_FALSE(hidden->GetGameObject().ActiveSelf()) << "no corner off screen: it waits";
    EXPECT_TRUE(game.Preparation().IsRetryingHiddenBots());
    // Long enough for at least two retries, so the bot is seen to be refused repeatedly and not
    // just at the first check.
    game.tw.StepSeconds(2.5);
    EXPECT_FALSE(hidden->GetGameObject().ActiveSelf());

    camera->fieldOfView = 5; // only the middle of the arena is in view now
    // Slightly more than the one-second period, so at least one retry falls inside the wait
    // wherever the last one happened.
    game.tw.StepSeconds(1.1);
    EXPECT_TRUE(hidden->GetGameObject().ActiveSelf()) << "the next retry brings it in";
    // Once the bot is in, the retrying has to end as well, or it would go on with nothing left to
    // bring in.
    EXPECT_FALSE(game.Preparation().IsRetryingHiddenBots());
    // the stage can be won again: both remaining bots fall
    for (Bot* bot : game.Spawn().SpawnedBots())
        Drop(*bot);
    // The stage asks for three falls. The first bot fell earlier, so these two complete the count,
    // the late bot included.
    game.tw.Step(2);
    EXPECT_TRUE(game.FinishTracking().IsAlreadyFinished());
    EXPECT_TRUE(game.FinishTracking().LastResult());
}

TEST(LevelFlowTest, TwoEntriesOfTwoAndThreeAreWonByTheFifthFall) {
    LevelsGameWorld game({.botsOnly = false, .levelsJson = TwoPlusThree});
    game.Follow();
    ASSERT_TRUE(game.UntilReleased());
    game.HoldPlayer();
    EXPECT_EQ(game.Preparation().HiddenBotsCount(), 2u) << "one held back per entry";
    // Held-back bots belong to the amount needed from the start, so the stage cannot be won while
    // one of them is still waiting.
    EXPECT_EQ(game.FinishTracking().SessionBotsAmount(), 5);
    // The unfinished check runs before each drop, so the last one proves that four falls are not
    // enough. The list is read again every time because a fallen bot is removed from it.
    for (int fallen = 1; fallen <= 5; ++fallen) {
        EXPECT_FALSE(game.FinishTracking().IsAlreadyFinished()) << fallen;
        auto bots = game.Spawn().SpawnedBots();
        ASSERT_FALSE(bots.empty());
        Drop(*bots.front());
        game.tw.Step(2);
    }
    EXPECT_TRUE(game.tw.Log().Contains("Bot fell down, fallen bots amount 5, needed amount to finish 5"));
    EXPECT_TRUE(game.FinishTracking().IsAlreadyFinished());
    EXPECT_TRUE(game.FinishTracking().LastResult());
    EXPECT_FALSE(game.Get<game::Core::GridTriggerComposer>().ToProcess()) << "tiles stop after a win";
}

TEST(LevelFlowTest, TheFirstReportOfAFrameEndsTheStageAndASecondFinishDoesNothing) {
    LevelsGameWorld game({.botsOnly = false, .levelsJson = OneEntryOfThree});
    game.Follow();
    ASSERT_TRUE(game.UntilReleased());
    game.HoldPlayer();
    // the last needed bot and the player fall in one frame: the bots are checked first (container tick)
    auto bots = game.Spawn().SpawnedBots();
    // The held-back bot is dropped too, since all three falls are needed for the win.
    for (Bot* bot : bots)
        Drop(*bot);
    DropPlayer(game);
    game.tw.Step(2);
    EXPECT_TRUE(game.FinishTracking().LastResult()) << "won by the bots' report";
    // Stage 1 became stage 2 exactly once. Had the player's fall been accepted as a second finish,
    // the save would stand at 3.
    EXPECT_EQ(game.Record().LevelData.SubLevelId, 2) << "advanced once";
    // The L key wins a running stage. This one is already finished, so the press must change
    // neither the result nor the saved stage.
    game.tw.Input().PressKey(engine::input::Key::L); // a second finish
    game.tw.Step(2);
    game.tw.Input().ReleaseKey(engine::input::Key::L);
    EXPECT_EQ(game.Record().LevelData.SubLevelId, 2);
}

TEST(LevelFlowTest, TheLKeyWinsAndTheBonusStageIsWonAfter31Seconds) {
    // Stage 9 is the last before the bonus stage, so one win by key leads straight to stage 10.
    LevelsGameWorld game({.botsOnly = false, .startAt = std::pair{1, 9}});
    game.Follow();
    ASSERT_TRUE(game.UntilReleased());
    game.tw.Input().PressKey(engine::input::Key::L);
    game.tw.Step(2);
    game.tw.Input().ReleaseKey(engine::input::Key::L);
    EXPECT_TRUE(game.FinishTracking().LastResult());
    EXPECT_EQ(game.Spawn().SpawnedCount(), 0u) << "a won stage's bots are cleared";

    // The frame limit has to cover the finish board, the continue, the preparation of stage 10 and
    // its start.
    ASSERT_TRUE(game.UntilReleased(400)) << "the bonus stage follows";
    EXPECT_TRUE(game.FinishTracking().IsBonusLevel());
    // The bonus stage is won by time alone; holding the car keeps a fall from ending it early.
    game.HoldPlayer();
    // 30.9 s is just below the limit and the next 0.2 s lead to 31.1 s, so the win must come in
    // between.
    game.tw.StepSeconds(30.9);
    EXPECT_FALSE(game.FinishTracking().IsAlreadyFinished());
    game.tw.StepSeconds(0.2);
    EXPECT_TRUE(game.FinishTracking().IsAlreadyFinished());
    EXPECT_TRUE(game.FinishTracking().LastResult());
    // Winning the bonus stage 1-10 moves the save to 2-1, with the running number of the stage
    // just won.
    EXPECT_EQ(game.Record().LevelData, (LevelData{2, 1, false, 10}));
}

TEST(LevelFlowTest, SavedLevelsPastTheCatalogueAreMappedAndKeepTheirRunningNumber) {
    LevelsGameWorld game({.botsOnly = true, .startAt = std::pair{7, 4}});
    game.Follow();
    ASSERT_TRUE(game.UntilPrepared());
    EXPECT_TRUE(game.tw.Log().Contains("Level to load 2"));
    // Level 7 is played with the content of level 2, but the running number comes from the saved
    // level: (7 - 1) * 10 + 4 = 64. The stage number 4 is kept as it is.
    EXPECT_EQ(game.Preparation().CurrentLevel(), (LevelData{2, 4, false, 64}));
    EXPECT_EQ(game.FinishTracking().SessionBotsAmount(), 3) << "the mapped level's bots";
}

// A stage that cannot be built is logged, cleared away and skipped with a note on screen: the menu gets
// the next stage that can be built; when none can, the game stops trying and says so. It never hangs.
// The largest saved level number: read as the furthest level the game counts to, its running number
// worked out without overflow, and finishing its last stage keeps the player there.
TEST(LevelFlowTest, AHugeSavedLevelNumberIsBoundedAndItsStagesCountWithoutOverflow) {
    // 2147483647 is the largest 32-bit signed integer; multiplying it by the ten stages of a level
    // would overflow, so it has to be bounded first.
    LevelsGameWorld game({.botsOnly = true, .startAt = std::pair{2147483647, 10}});
    game.Follow();
    ASSERT_TRUE(game.UntilPrepared());
    EXPECT_EQ(game.Record().LevelData.Id, game::Core::MaxLevelId);
    // Stage 10 of level N has the running number (N - 1) * 10 + 10 = N * 10. For the bounded level
    // that gives 1'000'000'000, which still fits in a 32-bit integer.
    EXPECT_EQ(game.Preparation().CurrentLevel().RawLevelId, 1'000'000'000);
    LevelData last{game::Core::MaxLevelId, 10, false, 0};
    game::Levels::LevelsController::AdvanceOneStage(last);
    // After the last stage of the highest level the stage returns to 1 while the level stays. The
    // running number is not touched by the advance, so it is still 0.
    EXPECT_EQ(last, (LevelData{game::Core::MaxLevelId, 1, false, 0}));
}

TEST(LevelFlowTest, AStageThatCannotBeBuiltIsSkippedForTheNextOneAndNoneBuildableStopsWithANote) {
    // The bots of this entry are valid; the unknown object name alone makes the preparation fail.
    const std::string broken = R"({"Bots": [{"BotPrefab": "BotRacer", "AmountToSpawn": 2}],
        "LevelObjects": ["NoSuchObject"]})";
    const std::string fine = R"({"Bots": [{"BotPrefab": "BotRacer", "AmountToSpawn": 2}]})";
    {
        // Level 1 is broken and level 2 is fine. Starting at 1-9, both 1-9 and 1-10 fail, and 2-1
        // is the first stage that can be built; the note names 1-10, the last one that failed.
        LevelsGameWorld game({.botsOnly = false,
                              .levelsJson = R"({"Levels": [)" + broken + "," + fine + "]}",
                              .startAt = std::pair{1, 9},
                              .autoStart = false});
        game.Follow();
        ASSERT_TRUE(game.UntilPrepared(600));
        EXPECT_TRUE(game.tw.Log().ContainsError(
            "Level 1 could not be prepared: no level object template \"NoSuchObject\""));
        EXPECT_EQ(game.Preparation().CurrentLevel().Id, 2);
        EXPECT_EQ(game.Preparation().CurrentLevel().SubLevelId, 1);
        EXPECT_EQ(game.Record().LevelData.Id, 2); // a restart does not come back to the broken stages
        EXPECT_EQ(game.tw.Engine().Notices().CurrentText(),
                  "Stage 1-10 could not be prepared; here is the next one");
    }
    // The only level is broken. The tries go on past level 1 to 2-1, which the one-level catalogue
    // maps back to the same entry, and then they stop.
    LevelsGameWorld game({.botsOnly = false, .levelsJson = R"({"Levels": [)" + broken + "]}"});
    game.Follow();
    EXPECT_FALSE(game.UntilPrepared(60 * 12));
    // Not being prepared could also mean that it is still trying; this shows that the game has
    // given up.
    EXPECT_FALSE(game.Preparation().IsPreparing());
    // rfind with position 0 matches only at the very start, so this is a prefix test that leaves
    // the rest of the note open. The full text is printed on failure.
    EXPECT_EQ(game.tw.Engine().Notices().CurrentText().rfind(
                  "No stage could be prepared (the last one tried: 2-1)", 0),
              0u)
        << game.tw.Engine().Notices().CurrentText();
    // Each failed try must take its own bots and objects away again; leftovers would add up over
    // the series of tries.
    EXPECT_EQ(game.Spawn().SpawnedCount(), 0u);
    EXPECT_EQ(game.Preparation().SpawnedObjectsCount(), 0u);
}

TEST(LevelFlowTest, AfterThePlayersFallTheCameraFollowsBotsAndTheArrowsSwitchThem) {
    LevelsGameWorld game({.botsOnly = false, .levelsJson = OneEntryOfThree});
    game.Follow();
    ASSERT_TRUE(game.UntilReleased());
    auto& track = game.Get<game::CameraLogic::CameraUnitsTrackService>();
    auto& camera = game.Get<game::CameraLogic::CameraController>();
    EXPECT_FALSE(track.IsCameraOnBot());
    DropPlayer(game);
    game.tw.Step(2);
    ASSERT_TRUE(track.IsCameraOnBot());
    // The followed object is dereferenced in the next check, so a null has to end the test here.
    ASSERT_NE(camera.FollowedObject(), nullptr);
    EXPECT_NE(camera.FollowedObject()->GetComponent<Bot>(), nullptr);
    int switches = 0;
    // The random choice may pick the bot already followed, so a single press proves nothing. Six
    // presses are made and only one visible change is asked for.
    for (int i = 0; i < 6; ++i) {
        auto* before = camera.FollowedObject();
        game.tw.Input().PressKey(engine::input::Key::RightArrow);
        game.tw.Step();
        // The key is released and a frame stepped before the next round, so that each round counts
        // as a new press and not as one long hold.
        game.tw.Input().ReleaseKey(engine::input::Key::RightArrow);
        game.tw.Step();
        switches += camera.FollowedObject() != before;
    }
    EXPECT_GT(switches, 0) << "a random bot each press";
}

TEST(LevelFlowTest, WithNoBotLeftThePlayersFallStopsTheCamera) {
    LevelsGameWorld game({.botsOnly = false, .levelsJson = OneEntryOfThree});
    game.Follow();
    ASSERT_TRUE(game.UntilReleased());
    game.Preparation().ClearBots(); // gone without falling: the stage goes on
    // With the bots cleared, the fall finds nobody to hand the camera to: the service logs that
    // and the camera stops following, where the test before saw it move on to a bot.
    DropPlayer(game);
    game.tw.Step(2);
    EXPECT_TRUE(game.tw.Log().Contains("No bots alive to set camera"));
    EXPECT_FALSE(game.Get<game::CameraLogic::CameraController>().IsFollowing());
}

} // namespace
} // namespace tests::levels

namespace tests::levels {
namespace {

TEST(LevelFlowTest, TheFirstStageOfARunKeepsTheFloorAndLaterStagesResetIt) {
    LevelsGameWorld game({.botsOnly = true, .autoStart = false});
    auto& data = game.Get<game::Grid::GridDataContainer>();
    // One tile stands for the whole floor; it is coloured by hand and its colour is then compared
    // after the first and the second preparation.
    game::Grid::GridPart* tile = data.GridParts()[5];
    tile->MakeRed(0.1f, 0.2f, 0.2f, nullptr); // before the first preparation begins
    ASSERT_TRUE(game.UntilPrepared());
    EXPECT_EQ(tile->CurrentColor(), game::Grid::GridPart::Red) << "isInit: the floor is not reset";
    game.FinishTracking().FinishLevel(true); // won in the menu; the continue builds the next stage
    ASSERT_TRUE(game.UntilPrepared(400));
    EXPECT_EQ(tile->CurrentColor(), game::Grid::GridPart::White) << "every later stage resets the floor";
    // The colour alone would not show that a fallen tile is back, so its height is compared with
    // its original position too.
    EXPECT_NEAR(tile->GetTransform().Position().y, tile->OriginPos().y, 0.01f)
        << "risen with the 500-ms wait";
}

TEST(LevelFlowTest, ViewsBlendTheMainCameraInAFifthOfASecond) {
    LevelsGameWorld game({.botsOnly = false, .autoStart = false});
    ASSERT_TRUE(game.UntilPrepared());
    auto& placement = game.Get<game::UI::CameraPlacementService>();
    auto rig = game::CameraLogic::CameraRigBuilder::Find(game.tw.World());
    ASSERT_TRUE(rig.Origin && rig.Menu && rig.Game && rig.ShopSkins && rig.ShopTrails);
    EXPECT_EQ(placement.CurrentView(), rig.Menu) << "a prepared stage shows the menu view";
    // Pairs the method that shows a view with the container whose camera the main camera must end
    // up matching.
    struct View {
        void (game::UI::CameraPlacementService::*show)();
        game::CameraLogic::CameraContainer* container;
    };
    // The game view has to stay last: the checks after the loop expect the camera to be chasing
    // the car, which that view starts.
    const View views[] = {{&game::UI::CameraPlacementService::ShowSkinsCameraView, rig.ShopSkins},
                          {&game::UI::CameraPlacementService::ShowTrailsCameraView, rig.ShopTrails},
                          {&game::UI::CameraPlacementService::ShowMenuCameraView, rig.Menu},
                          {&game::UI::CameraPlacementService::ShowGameCameraView, rig.Game}};
    auto* eye = rig.Origin->Camera();
    for (const View& view : views) {
        (placement.*view.show)();
        // 0.1 s is halfway through the 0.2-s blend; the further 0.15 s make 0.25 s, safely past
        // its end.
        game.tw.StepSeconds(0.1);
        EXPECT_TRUE(placement.IsBlending());
        game.tw.StepSeconds(0.15);
        EXPECT_FALSE(placement.IsBlending());
        EXPECT_FLOAT_EQ(eye->fieldOfView, view.container->Camera()->fieldOfView);
        EXPECT_LT(engine::math::Distance(rig.Origin->Transform().Position(),
                                         view.container->Transform().Position()),
                  0.5f)
            << "the holder reached the view (the chase may have moved it a little since)";
    }
    EXPECT_TRUE(game.Get<game::CameraLogic::CameraController>().IsFollowing())
        << "the game view chases the car";
    EXPECT_EQ(game.Get<game::CameraLogic::CameraController>().FollowedObject(),
              &game.Get<game::PlayerLogic::Player>().Transform()->GetGameObject());
}

} // namespace
} // namespace tests::levels

namespace tests::levels {
namespace {

TEST(LevelFlowTest, ABotsSpawnPointIsBusyForTwoSecondsThePlayersUntilTheRelease) {
    // Without the automatic start the player stays unreleased in the menu, so the two-second limit
    // of the bots' points can be seen apart from the player's.
    LevelsGameWorld game({.botsOnly = false, .levelsJson = OneEntryOfThree, .autoStart = false});
    ASSERT_TRUE(game.UntilPrepared());
    const auto& points = game.Get<game::Grid::GridDataContainer>().SpawnPoints();
    // Takes a snapshot of all flags in the order of the points, so one comparison also shows that
    // no other point is marked.
    auto busy = [&] {
        std::vector<bool> out;
        for (auto* point : points)
            out.push_back(point->IsBusy);
        return out;
    };
    std::vector<bool> expected(points.size(), false);
    for (int i = 0; i < 4; ++i) // three bots, then the player, on the first free points
        expected[size_t(i)] = true;
    EXPECT_EQ(busy(), expected);
    // The bots take indices 0 to 2 and the player gets the next free point, index 3.
    EXPECT_EQ(game.Preparation().PlayerLastFreePoint(), points[3]);
    // Just over two seconds: the three points of the bots are free again, while the player's is
    // not bound to that time and stays busy.
    game.tw.StepSeconds(2.1);
    std::vector<bool> playerOnly(points.size(), false);
    playerOnly[3] = true;
    EXPECT_EQ(busy(), playerOnly);
    game.PressStart();
    ASSERT_TRUE(game.UntilReleased());
    EXPECT_EQ(busy(), std::vector<bool>(points.size(), false));
}

} // namespace
} // namespace tests::levels

// Trampolines and coins in the real game, headless: the receivers on the cars (a throw's impulse, twice
// for a bot, the jump block, a bot that decides nothing meanwhile) and level objects that live exactly
// as long as their stage.
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/Bots/BotStateMachine.h"
#include "game/Infrastructure/StateMachineLogic/BotMovementState.h"
#include "game/Levels/BotTrampolineAffected.h"
#include "game/Levels/PickableMoney.h"
#include "game/Levels/PlayerTrampolineAffected.h"
#include "game/Levels/Trampoline.h"
#include "game/PlayerLogic/PlayerController.h"
#include "game/ScoreLogic/ScoreController.h"
#include "game/UI/FinishLevelPopUp.h"
#include "tests/support/LevelsGameWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tests::levels {
namespace {

using game::Infrastructure::StateMachineLogic::BotMovementState;

const char* WithObjects = R"({"Levels": [{"Bots": [{"BotPrefab": "BotRacer", "AmountToSpawn": 3}],
    "LevelObjects": [{"Template": "Trampoline", "Position": {"x": 11.5, "z": -5}}, "CoinRow"],
    "BonusLevelObjects": [{"Template": "CoinRing", "Position": {"x": 0, "z": -10}}]}]})";

size_t Count(LevelsGameWorld& game, auto* type) {
    using T = std::remove_pointer_t<decltype(type)>;
    return game.tw.World().FindObjectsOfType<T>().size();
}

TEST(LevelObjectsInPlayTest, AThrowPushesThePlayersSphereOnceAndABotTwiceAsHard) {
    LevelsGameWorld game({.botsOnly = false, .levelsJson = WithObjects});
    ASSERT_TRUE(game.UntilReleased());
    game.tw.StepSeconds(0.3);
    auto& player = game.Get<game::PlayerLogic::Player>();
    auto* sphere = player.Rigidbody();
    auto* playerSide = sphere->GetComponent<game::Levels::PlayerTrampolineAffected>();
    ASSERT_NE(playerSide, nullptr) << "the receiver sits on the sphere's own object";
    auto bots = game.Spawn().SpawnedBots();
    ASSERT_FALSE(bots.empty());
    game::Bots::Bot& bot = *bots.front();
    auto* botSide = bot.GetComponent<game::Levels::BotTrampolineAffected>();
    ASSERT_NE(botSide, nullptr) << "the receiver sits on the bot's root, its hull's object";

    // the impulse, measured as the change of momentum over one fixed step (gravity takes 0.2 of it)
    const engine::Vec3 up{0, 8, 0};
    auto momentum = [](engine::physics::Rigidbody& b) { return b.Velocity().y * b.Mass(); };
    const float playerBefore = momentum(*sphere), botBefore = momentum(*bot.Rigidbody());
    playerSide->ForceByTrampoline(up);
    botSide->ForceByTrampoline(up);
    game.tw.Step();
    EXPECT_NEAR(momentum(*sphere) - playerBefore, 8.0f, 0.8f);
    EXPECT_NEAR(momentum(*bot.Rigidbody()) - botBefore, 16.0f, 1.6f);
    EXPECT_TRUE(game.tw.Log().Contains("Force bot"));

    // the player cannot jump and the bot decides nothing for 1.5 s
    auto& controller = *player.GetPlayerController();
    auto* state = bot.StateMachine()->GetState<BotMovementState>();
    ASSERT_NE(state, nullptr);
    for (int frame = 0; frame < 80; ++frame) {
        ASSERT_TRUE(controller.OnTrampoline) << frame;
        ASSERT_TRUE(state->IsOnTrampoline) << frame;
        ASSERT_EQ(state->CurrentManoeuvre(), BotMovementState::Manoeuvre::Trampoline) << frame;
        ASSERT_EQ(state->MoveDirection(), engine::Vec2(0)) << "steering centred, frame " << frame;
        game.tw.Step();
    }
    game.tw.StepSeconds(0.3);
    EXPECT_FALSE(controller.OnTrampoline);
    EXPECT_FALSE(state->IsOnTrampoline);
}

// The player's nose-up hold after a throw is unscaled time, but a pause (time scale 0) stops it too.
TEST(LevelObjectsInPlayTest, ThePlayersNoseUpHoldWaitsThroughAPause) {
    LevelsGameWorld game({.botsOnly = false, .levelsJson = WithObjects});
    ASSERT_TRUE(game.UntilReleased());
    auto* sphere = game.Get<game::PlayerLogic::Player>().Rigidbody();
    auto* playerSide = sphere->GetComponent<game::Levels::PlayerTrampolineAffected>();
    ASSERT_NE(playerSide, nullptr);
    auto pitch = [&] { return engine::math::EulerAngles(sphere->Rotation()).x; };
    playerSide->ForceByTrampoline({0, 8, 0});
    game.tw.Step(3); // tipped up
    const float up = pitch();
    EXPECT_GT(std::fabs(std::remainder(up, 360.0f)), 20.0f);
    game.tw.Time().SetTimeScale(0);
    game.tw.StepSeconds(1.0); // twice the hold, paused
    game.tw.Time().SetTimeScale(1);
    game.tw.StepSeconds(0.2);
    EXPECT_NEAR(std::remainder(pitch() - up, 360.0f), 0.0f, 1.0f) << "still held after the pause";
    game.tw.StepSeconds(1.0); // the rest of the hold and the levelling
    EXPECT_LT(std::fabs(std::remainder(pitch(), 360.0f)), 3.0f);
}

TEST(LevelObjectsInPlayTest, LevelObjectsLiveAsLongAsTheirStage) {
    LevelsGameWorld game({.botsOnly = true, .levelsJson = WithObjects, .startAt = std::pair{1, 9}});
    ASSERT_TRUE(game.UntilPrepared());
    EXPECT_EQ(Count(game, (game::Levels::Trampoline*)nullptr), 1u);
    EXPECT_EQ(Count(game, (game::Levels::PickableMoney*)nullptr), 5u);
    ASSERT_TRUE(game.UntilReleased());
    game.tw.Input().PressKey(engine::input::Key::L); // win stage 9: the bonus stage comes next
    game.tw.Step();
    game.tw.Input().ReleaseKey(engine::input::Key::L);
    ASSERT_TRUE(game.UntilPrepared(60 * 10));
    EXPECT_EQ(game.Preparation().CurrentLevel().SubLevelId, 10);
    EXPECT_EQ(Count(game, (game::Levels::Trampoline*)nullptr), 1u) << "the last stage's pad went";
    EXPECT_EQ(Count(game, (game::Levels::PickableMoney*)nullptr), 5u + 8u)
        << "the bonus ring came in addition";
}

TEST(LevelObjectsInPlayTest, AStageThatCannotBeBuiltLeavesNoObjectBehind) {
    LevelsGameWorld game({.botsOnly = true, .levelsJson = R"({"Levels": [{"Bots": [{"BotPrefab": "BotRacer",
        "AmountToSpawn": 2}], "LevelObjects": ["CoinRing", "Trampoline", "NoSuchObject"]}]})"});
    EXPECT_FALSE(game.UntilPrepared(120));
    EXPECT_EQ(Count(game, (game::Levels::Trampoline*)nullptr), 0u);
    EXPECT_EQ(Count(game, (game::Levels::PickableMoney*)nullptr), 0u);
}

} // namespace
} // namespace tests::levels

namespace tests::levels {
namespace {

TEST(LevelObjectsInPlayTest, TheBonusStagesCoinsOnThePlayersWayAreCountedForTheScore) {
    // the player's car starts on the first spawn point of a stage without bots and drives to the middle
    LevelsGameWorld game(
        {.botsOnly = false,
         .levelsJson = R"({"Levels": [{"Bots": [{"BotPrefab": "BotRacer", "AmountToSpawn": 2}],
                              "BonusLevelObjects": ["CoinRing", "CoinRow"]}]})",
         .startAt = std::pair{1, 10}});
    ASSERT_TRUE(game.UntilReleased());
    auto coinsLeft = [&] { return game.tw.World().FindObjectsOfType<game::Levels::PickableMoney>().size(); };
    EXPECT_EQ(coinsLeft(), 13u);
    auto& score = game.Get<game::ScoreLogic::ScoreController>();
    ASSERT_TRUE(game.tw.StepUntil([&] { return coinsLeft() < 13u; }, 60 * 10))
        << "the car drives into the coins";
    game.tw.StepSeconds(1);
    EXPECT_GT(score.PickedUpMoneyCount(), 0);
    EXPECT_EQ(size_t(score.PickedUpMoneyCount()), 13u - coinsLeft()) << "every coin taken counted once";

    // the bonus stage ends 31 s after its release; the finish board says what was picked up
    auto* board = game.tw.World().FindObjectOfType<game::UI::FinishLevelPopUp>(true);
    ASSERT_NE(board, nullptr);
    auto signShown = [&] {
        auto* sign = board->BonusLevelSign();
        return sign && sign->GetGameObject().ActiveInHierarchy() &&
               sign->GetText().rfind("YOU EARNED", 0) == 0;
    };
    ASSERT_TRUE(game.tw.StepUntil(signShown, 60 * 40));
    EXPECT_EQ(board->BonusLevelSign()->GetText(), "YOU EARNED " + std::to_string(score.PickedUpMoneyCount()));
}

} // namespace
} // namespace tests::levels

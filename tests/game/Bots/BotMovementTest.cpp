// The driving AI on hand-built floors: the jump over a single gap and its cool-down, both-side holes,
// the random dodge and its chance setting, walls (ignorable or not), the motor's top speed and where each
// probe aims.
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/Bots/TrampolineWallTrigger.h"
#include "tests/game/Bots/BotsTestWorld.h"
#include "tests/support/ExpectVec.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using namespace engine;
using game::Infrastructure::StateMachineLogic::BotMovementState;
using tests::bots::BotsTestWorld;
using tests::bots::BotsTestWorldOptions;

BotsTestWorldOptions Options(const std::string& settings = {}) {
    BotsTestWorldOptions o;
    o.arena = false;
    o.settingsJson = settings;
    return o;
}

// The shipped tuning with one value changed (a settings text needs the whole movement record).
std::string ShippedSettingsWith(const std::string& key, const std::string& value) {
    std::ifstream f(std::string(HD_REPO_DIR) + "/assets/GameSettings.json");
    std::stringstream ss;
    ss << f.rdbuf();
    std::string text = ss.str();
    if (key.empty())
        return text;
    auto at = text.find("\"" + key + "\"");
    auto end = text.find_first_of(",\n}", at);
    return text.substr(0, at) + "\"" + key + "\": " + value + text.substr(end);
}

TEST(BotMovementJump, ASingleGapIsJumpedOnceAndCleared) {
    BotsTestWorld w(Options(ShippedSettingsWith("", "")));
    // a wide lane of floor with one missing tile (1.7 units) from z = 8 to 9.7
    constexpr float gapStart = 8.0f, gapEnd = 9.7f, tile = 1.7f;
    w.AddFloor({0, 0, -1}, {14, 1, 18});
    w.AddFloor({0, 0, 22.7f}, {14, 1, 26});
    auto* bot = w.Spawn({0, 0.1f, 0}, 0, true);
    int jumps = 0;
    bool wasJumping = false;
    float landedAt = -1;
    for (int i = 0; i < 60 * 8 && bot->GetTransform().Position().z < 16; ++i) {
        w.tw.Step();
        ASSERT_TRUE(bot->HasScope()) << "the bot fell at z " << bot->GetTransform().Position().z;
        bool jumping = bot->MovementController()->IsJumping;
        jumps += jumping && !wasJumping;
        wasJumping = jumping;
        bool grounded = bot->FrontLeftWheelValue()->IsGrounded() && bot->BackLeftWheelValue()->IsGrounded();
        if (jumps == 1 && landedAt < 0 && grounded && bot->GetTransform().Position().z > gapStart)
            landedAt = bot->GetTransform().Position().z;
    }
    EXPECT_EQ(jumps, 1);
    EXPECT_GT(landedAt, gapEnd) << "the jump clears the missing tile";
    EXPECT_LT(landedAt, gapEnd + 1.5f * tile) << "and lands within 1.5 tiles of it";
    EXPECT_GT(bot->GetTransform().Position().z, 16.0f) << "the bot drove on";
}

TEST(BotMovementJump, CooldownOfOneSecond) {
    BotsTestWorld w(Options());
    w.AddFloor({0, 0, 0}, {20, 1, 20});
    auto* bot = w.Spawn({0, 0.1f, 0});
    w.tw.StepSeconds(0.5);
    auto& controller = *bot->MovementController();
    controller.Jump();
    Vec3 afterFirst = bot->Rigidbody()->Velocity();
    controller.Jump(); // refused: the first one is still cooling down
    EXPECT_EQ(bot->Rigidbody()->Velocity(), afterFirst);
    EXPECT_TRUE(controller.IsJumping);
    EXPECT_FALSE(controller.AllowToJump);
    w.tw.StepSeconds(0.95);
    EXPECT_FALSE(controller.AllowToJump);
    w.tw.StepSeconds(0.1);
    EXPECT_TRUE(controller.AllowToJump);
    EXPECT_FALSE(controller.IsJumping);
}

TEST(BotMovementWander, HolesOnBothSidesMeanStraightAndNoDrift) {
    BotsTestWorld w(Options());
    w.AddFloor({0, 0, 100}, {2, 1, 220}); // a narrow bridge: both side probes see holes
    auto* bot = w.Spawn({0, 0.1f, 0}, 0, true);
    w.tw.StepSeconds(0.6); // into the driving state
    auto* state = BotsTestWorld::MovementState(*bot);
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(bot->StateMachine()->Current(),
              static_cast<game::Infrastructure::StateMachineLogic::IState*>(state));
    for (int i = 0; i < 60 * 8; ++i) { // past the 3-s wander and the 5-s drift clock
        w.tw.Step();
        ASSERT_EQ(state->MoveDirection().x, 0.0f);
        ASSERT_FALSE(state->IsDrifting());
    }
    EXPECT_GE(state->DriftGenerateCooldownTime(), w.settings.MovementSettings().DriftCooldown());
}

TEST(BotMovementDodge, ChanceSettingDecidesTheSide) {
    struct Case {
        float u;
        int chance;
        float side;
    } cases[] = {{0.0f, 100, -1}, {0.5f, 100, -1}, {1.0f, 100, -1}, {0.0f, 0, -1},
                 {0.001f, 0, 1},  {1.0f, 0, 1},    {0.5f, 50, -1},  {0.51f, 50, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(BotMovementState::DodgeDirection(c.u, c.chance), c.side)
            << "u " << c.u << " chance " << c.chance;
}

// A wide floor with a pit straight ahead of the bot: far and near forward probes see the pit, the side
// and diagonal probes see floor, so the bot makes the random dodge.
void BuildPit(BotsTestWorld& w) {
    w.AddFloor({0, 0, -5}, {40, 1, 16});         // behind and under the bot, up to z = 3
    w.AddFloor({0, 0, 25}, {40, 1, 24});         // beyond the pit, from z = 13
    w.AddFloor({-10.75f, 0, 8}, {18.5f, 1, 10}); // left of the pit (x < -1.5)
    w.AddFloor({10.75f, 0, 8}, {18.5f, 1, 10});  // right of the pit (x > 1.5)
}

TEST(BotMovementDodge, ChanceOf100AlwaysGoesLeft) {
    for (uint64_t seed : {1, 2, 3}) {
        BotsTestWorldOptions o = Options(ShippedSettingsWith("ChanceOfFalseChoosingDirection", "100"));
        o.seed = seed;
        BotsTestWorld w(o);
        BuildPit(w);
        auto* bot = w.Spawn({0, 0.1f, 0.5f}, 0, true);
        ASSERT_TRUE(w.tw.StepUntil([&] { return w.tw.Log().Contains("Random move direction choose"); }, 240));
        EXPECT_TRUE(w.tw.Log().Contains("Move left"));
        EXPECT_FALSE(w.tw.Log().Contains("Move right"));
        EXPECT_LT(BotsTestWorld::MovementState(*bot)->MoveDirection().x, 0.0f);
    }
}

// Another car's sunk trail, two tiles wide, across the bot's lane: both dodge probes must land in it, so
// the bot turns away before it gets there (probes reaching far past the trail saw the floor beyond it, and
// the bot neither dodged nor jumped but drove in).
TEST(BotMovementDodge, ATrailOfTwoTilesIsDodgedBeforeTheBotReachesIt) {
    BotsTestWorld w(Options(ShippedSettingsWith("", "")));
    constexpr float trailStart = 6.0f;         // the trail runs from z = 6 to 9.4
    w.AddFloor({0, 0, -4}, {40, 1, 20});       // up to the trail
    w.AddFloor({0, 0, 29.7f}, {40, 1, 40.6f}); // beyond it
    auto* bot = w.Spawn({0, 0.1f, 0}, 0, true);
    ASSERT_TRUE(w.tw.StepUntil(
        [&] {
            return w.tw.Log().Contains("Random move direction choose") ||
                   bot->GetTransform().Position().z > trailStart;
        },
        60 * 4));
    EXPECT_TRUE(w.tw.Log().Contains("Random move direction choose"));
    EXPECT_LT(bot->GetTransform().Position().z, trailStart - 1.0f) << "the dodge starts a car length ahead";
}

TEST(BotMovementWalls, IgnorableWallsDoNotTurnTheBot) {
    for (bool ignorable : {false, true}) {
        SCOPED_TRACE(ignorable ? "ignorable wall" : "plain wall");
        BotsTestWorld w(Options());
        w.AddFloor({0, 0, 0}, {40, 1, 40});
        auto& wall = w.tw.World().CreateObject("Wall");
        wall.SetLayer(game::Utils::Layers::Trampoline);
        wall.GetTransform().SetPosition({0, 0.3f, 5});
        wall.AddComponent<physics::BoxCollider>().SetSize({6, 1.2f, 0.3f});
        wall.AddComponent<game::Bots::TrampolineWallTrigger>(ignorable);
        auto* bot = w.Spawn({0, 0.1f, 0}, 0, true);
        w.tw.StepSeconds(0.3);
        EXPECT_EQ(bot->MovementSensors()->IsStraightHasWall(), !ignorable);
        w.tw.StepSeconds(0.5);
        EXPECT_EQ(w.tw.Log().Contains("There is wall, turn"), !ignorable);
    }
}

TEST(BotMovementMotor, NoTorqueAboveTopSpeed) {
    BotsTestWorld w(Options());
    w.AddFloor({0, 0, 0}, {40, 1, 40});
    auto* bot = w.Spawn({0, 0.1f, 0});
    w.tw.StepSeconds(0.3);
    const auto& movement = w.settings.MovementSettings();
    auto& controller = *bot->MovementController();
    bot->Rigidbody()->SetVelocity({0, 0, movement.MaxSpeed() + 0.5f});
    controller.ForwardMove();
    EXPECT_EQ(bot->FrontLeftWheelValue()->MotorTorque(), 0.0f);
    EXPECT_EQ(bot->FrontRightWheelValue()->MotorTorque(), 0.0f);
    bot->Rigidbody()->SetVelocity({0, 0, movement.MaxSpeed() - 0.5f});
    controller.ForwardMove();
    EXPECT_EQ(bot->FrontLeftWheelValue()->MotorTorque(), movement.ForwardSpeed());
    EXPECT_EQ(bot->BackLeftWheelValue()->MotorTorque(), 0.0f) << "only the front wheels drive";
}

TEST(BotMovementStates, StartStateHandsOverAfterHalfASecond) {
    BotsTestWorld w(Options());
    w.AddFloor({0, 0, 0}, {40, 1, 40});
    auto* bot = w.Spawn({0, 0.1f, 0}, 0, true);
    auto* start =
        bot->StateMachine()->GetState<game::Infrastructure::StateMachineLogic::BotStartMovementState>();
    EXPECT_EQ(bot->StateMachine()->Current(),
              static_cast<game::Infrastructure::StateMachineLogic::IState*>(start));
    w.tw.StepSeconds(0.45);
    EXPECT_EQ(bot->StateMachine()->Current(),
              static_cast<game::Infrastructure::StateMachineLogic::IState*>(start));
    EXPECT_GT(bot->FrontLeftWheelValue()->MotorTorque(), 0.0f);
    w.tw.StepSeconds(0.1);
    EXPECT_NE(BotsTestWorld::MovementState(*bot), nullptr);
    EXPECT_EQ(bot->StateMachine()->Current(), static_cast<game::Infrastructure::StateMachineLogic::IState*>(
                                                  BotsTestWorld::MovementState(*bot)));
}

} // namespace

// Each probe's direction and reach, from the one table the sensors' header states: distinct settings and
// modifiers, so a probe that aims the wrong way, uses another distance or multiplier, or misses its
// modifier lands somewhere else. The bot stands off the origin, turned, with nothing to hit.
TEST(BotMovementSensors, EveryProbeAimsWhereTheTableSays) {
    tests::support::TestWorld tw;
    auto& bot = tw.World().CreateObject("Bot");
    bot.GetTransform().SetPosition({10, 0, -4});
    bot.GetTransform().SetRotation(engine::math::Euler(0, 90, 0)); // forward +x, right -z
    auto& sensors = bot.AddComponent<game::Bots::BotMovementSensors>();
    game::Bots::BotSensorSettings settings;
    settings.forwardRaycastDistance = 2; // D
    settings.sideRaycastDistance = 3;    // S
    settings.raycastSphereRadius = 0.1f; // r
    settings.firstRayDistanceMultiplier = 1.5f;
    settings.secondRayDistanceMultiplier = 4;
    settings.thirdRayDistanceMultiplier = 5;
    settings.wallDistance = 7;
    sensors.Setup(bot.GetTransform(), 1u, 1u, settings);
    sensors.SetRaycastModifiers(0.5f, 0.75f, 0.9f);
    using P = game::Bots::BotMovementSensors::Probe;
    struct Case {
        P probe;
        float forward, right, radius; // the expected target: P + F * forward + R * right
    };
    const Case cases[] = {
        {P::Forward, 2 * 1.5f, 0, 0.1f},           // D*m1
        {P::Forward2X, 2 * 4 * 0.75f, 0, 0.2f},    // D*m2*k2, radius 2r
        {P::Forward3X, 2 * 5 * 0.9f, 0, 0.2f},     // D*m3*k3, radius 2r
        {P::Right, 0, 3 * 1.5f * 0.5f, 0.1f},      // S*m1*k1
        {P::Right2X, 0, 3 * 4 * 0.75f, 0.1f},      // S*m2*k2
        {P::Left, 0, -3 * 1.5f * 0.5f, 0.1f},      // -S*m1*k1
        {P::Left2X, 0, -3 * 4 * 0.75f, 0.1f},      // -S*m2*k2
        {P::ForwardRight, 3 * 4 * 0.75f, 9, 0.1f}, // (F+R)*S*m2*k2
        {P::ForwardLeft, 3 * 4 * 0.75f, -9, 0.1f}, // (F-R)*S*m2*k2
        {P::StraightWall, 7, 0, 0.1f},             // along F over the wall distance
    };
    const engine::Vec3 at{10, 0, -4}, forward{1, 0, 0}, right{0, 0, -1};
    for (const Case& c : cases) {
        SCOPED_TRACE(game::Bots::BotMovementSensors::ProbeName(c.probe));
        if (c.probe == P::StraightWall)
            EXPECT_FALSE(sensors.IsStraightHasWall());
        else
            EXPECT_TRUE(sensors.IsHole(c.probe)) << "nothing below: every floor probe finds a hole";
        const auto& record = sensors.LastProbes()[size_t(c.probe)];
        ASSERT_TRUE(record.evaluated);
        tests::support::ExpectVec(record.to, at + forward * c.forward + right * c.right);
        EXPECT_FLOAT_EQ(record.radius, c.radius);
    }
}

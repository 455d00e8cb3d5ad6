// The composer's red-sink-rise cycle driven by a car's tile trigger, and the switches that stop it.
#include "tests/game/Grid/ArenaFixture.h"

#include "engine/physics/SphereCollider.h"
#include "engine/rx/FrameScheduler.h"
#include "game/Core/GameSettings.h"
#include "game/Core/GridTrigger.h"
#include "game/Core/GridTriggerComposer.h"
#include "game/Utils/Layers.h"

#include <gtest/gtest.h>

using namespace arenatest;
using game::Core::GridTrigger;
using game::Core::GridTriggerComposer;
using game::Grid::GridPart;
namespace Layers = game::Utils::Layers;

namespace {

struct ComposerFixture : ArenaFixture {
    game::Core::GameSettings settings;
    GridTriggerComposer composer{settings, tw.Engine().Scheduler()};
    ComposerFixture() : ArenaFixture(SmallLayout(3, 3)) {}

    // a car-like sphere standing on the tile, with its tile trigger on its body
    engine::physics::Rigidbody& DropCar(const engine::Vec3& at) {
        auto& car = tw.World().CreateObject("Car");
        car.SetLayer(Layers::Car);
        car.GetTransform().SetPosition(at);
        auto& body = car.AddComponent<engine::physics::Rigidbody>();
        car.AddComponent<engine::physics::SphereCollider>().SetRadius(0.5f);
        // the trigger volume is on the tile-trigger layer, so a child object carries it; its reports
        // reach the body's object too, where the GridTrigger listens
        auto& triggerObject = tw.World().CreateObject("GridTrigger", &car.GetTransform());
        triggerObject.SetLayer(Layers::CarTrigger);
        auto& volume = triggerObject.AddComponent<engine::physics::SphereCollider>();
        volume.SetRadius(0.6f);
        volume.SetIsTrigger(true);
        car.AddComponent<GridTrigger>().Init(composer);
        return body;
    }
};

} // namespace

TEST(GridTriggerTest, TouchedTileTurnsRedSinksAndRisesAfterTheLiftDelay) {
    ComposerFixture f;
    f.composer.UpdateDifficulty(2.0f);
    GridPart& tile = f.Tile(4); // the middle one
    engine::Vec3 top = tile.OriginPos() + engine::Vec3(0, 0.4f, 0);
    engine::physics::Rigidbody& car = f.DropCar(top + engine::Vec3(0, 0.52f, 0));
    ASSERT_TRUE(f.tw.StepUntil([&] { return !tile.Collider()->Enabled(); }, 30));
    // the car stays up while the tile is red and waiting...
    f.tw.StepSeconds(0.9);
    EXPECT_GT(car.Position().y, 0.3f);
    EXPECT_EQ(tile.CurrentColor(), GridPart::Red);
    // ...and drops once it sinks (a car below -0.7 is out)
    f.tw.StepSeconds(0.8);
    EXPECT_LT(car.Position().y, -0.7f);
    EXPECT_NEAR(f.Height(tile), GridPart::SunkHeight, 1e-3);
    EXPECT_EQ(f.composer.PendingLiftCount(), 1u);
    // 0.5 s + 2 s after the touch it rises; 0.6 s later it reacts again
    f.tw.StepSeconds(0.9); // 2.6 s
    EXPECT_GT(f.Height(tile), GridPart::SunkHeight);
    f.tw.StepSeconds(0.6);
    EXPECT_NEAR(f.Height(tile), tile.OriginPos().y, 1e-3);
    EXPECT_TRUE(tile.Collider()->Enabled());
    EXPECT_EQ(f.composer.PendingLiftCount(), 0u);
}

TEST(GridTriggerTest, ReportsAreIgnoredWhileProcessingIsOff) {
    ComposerFixture f;
    f.composer.ToggleTriggers(false);
    GridPart& tile = f.Tile(4);
    f.composer.OnTriggered(tile);
    f.tw.StepSeconds(1.0);
    EXPECT_TRUE(tile.Collider()->Enabled());
    EXPECT_EQ(tile.CurrentColor(), GridPart::White);
    EXPECT_EQ(f.tw.Engine().Scheduler().ActiveTimerCount(), 0u);
    f.composer.ToggleTriggers(true);
    f.composer.OnTriggered(tile);
    EXPECT_FALSE(tile.Collider()->Enabled());
}

TEST(GridTriggerTest, LiftDelayShorterThanTheSinkDelayTurnsRedAndBackWithoutSinking) {
    ComposerFixture f;
    f.composer.UpdateDifficulty(0.3f); // red at 0.5 s, rise at 0.8 s, before the sink at 1 s
    GridPart& tile = f.Tile(4);
    f.composer.OnTriggered(tile);
    float lowest = 0;
    for (int i = 0; i < 150; ++i) {
        f.tw.Step();
        lowest = std::min(lowest, f.Height(tile));
    }
    EXPECT_NEAR(lowest, tile.OriginPos().y, 1e-4);
    EXPECT_EQ(tile.CurrentColor(), GridPart::White);
    EXPECT_TRUE(tile.Collider()->Enabled());
}

TEST(GridTriggerTest, OnlyTaggedTilesAreReported) {
    ComposerFixture f;
    auto& car = f.tw.World().CreateObject("Car");
    auto& trigger = car.AddComponent<GridTrigger>();
    std::vector<GridPart*> seen;
    auto sub = trigger.Triggered().Subscribe([&](GridPart* p) { seen.push_back(p); });
    GridPart& tile = f.Tile(0);
    trigger.OnTriggerEnter(*tile.Collider());
    // a tile's floor child has no tag and no GridPart
    auto* floor = tile.GetTransform().GetChild(0)->GetGameObject().GetComponent<engine::physics::Collider>();
    trigger.OnTriggerEnter(*floor);
    // a tagged object without a GridPart
    auto& fake = f.tw.World().CreateObject("Fake");
    fake.SetTag("GridPart");
    trigger.OnTriggerEnter(fake.AddComponent<engine::physics::SphereCollider>());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], &tile);
}

TEST(GridTriggerTest, ALiftUpTimerFromBeforeAResetStillFiresAndCancelsANewSink) {
    ComposerFixture f;
    f.composer.UpdateDifficulty(2.0f); // lift-up due 2.5 s after the touch
    GridPart& tile = f.Tile(4);
    f.composer.OnTriggered(tile);
    f.tw.StepSeconds(1.6);                 // sunk
    tile.MakeDefault(0.5f, 0.5f, nullptr); // the arena is reset for the next level
    f.tw.StepSeconds(0.7);                 // 2.3 s: in place, white, reacting again
    ASSERT_TRUE(tile.Collider()->Enabled());
    f.composer.OnTriggered(tile); // touched again: it would sink at 3.3 s...
    f.tw.StepSeconds(1.5);        // ...but the first lift-up at 2.5 s rose it early and cancelled that
    EXPECT_NEAR(f.Height(tile), tile.OriginPos().y, 1e-3);
}

TEST(GridTriggerTest, ADisabledTileTriggerReportsNothing) {
    ComposerFixture f;
    GridPart& tile = f.Tile(4);
    engine::physics::Rigidbody& car = f.DropCar(tile.OriginPos() + engine::Vec3(0, 0.92f, 0));
    car.GetGameObject().GetComponent<GridTrigger>()->SetEnabled(false);
    f.tw.StepSeconds(1.0);
    EXPECT_TRUE(tile.Collider()->Enabled());
    EXPECT_EQ(tile.CurrentColor(), GridPart::White);
    EXPECT_GT(car.Position().y, 0.3f);
}

// Every stage spawns new bots; their registrations must go with them, and one that outlives the
// composer must stay harmless.
TEST(GridTriggerTest, ARegistrationEndsWithItsTriggerAndOutlivingTheComposerIsHarmless) {
    ComposerFixture f;
    for (int stage = 0; stage < 3; ++stage) {
        auto& car = f.tw.World().CreateObject("Bot");
        car.AddComponent<GridTrigger>().Init(f.composer);
        EXPECT_EQ(f.composer.RegistrationCount(), 1u);
        f.tw.World().Destroy(car);
        f.tw.Step();
        EXPECT_EQ(f.composer.RegistrationCount(), 0u);
    }
    auto& car = f.tw.World().CreateObject("Survivor");
    auto& trigger = car.AddComponent<GridTrigger>();
    {
        GridTriggerComposer shortLived{f.settings, f.tw.Engine().Scheduler()};
        trigger.Init(shortLived);
    }
    trigger.Triggered().OnNext(&f.Tile(4)); // reaches no dead composer
    EXPECT_TRUE(f.Tile(4).Collider()->Enabled());
}

// The level objects on their own: a trampoline's throws (once per entry, late leavers still thrown, a
// collider without a receiver ignored) and a money pick-up (counted once, only by the player's car).
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/Levels/LevelObjectTemplates.h"
#include "game/Levels/PickableMoney.h"
#include "game/Levels/Trampoline.h"
#include "game/Levels/TrampolineAffectedUnitBase.h"
#include "game/Utils/Layers.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace game::Levels {
namespace {

namespace Layers = game::Utils::Layers;
using engine::Vec3;

// Records the throws it gets and does not move (the car stays in the volume).
class CountingReceiver : public TrampolineAffectedUnitBase {
public:
    std::vector<Vec3> forces;
    void ForceByTrampoline(const Vec3& force) override { forces.push_back(force); }
};

struct LevelObjectsWorld {
    tests::support::TestWorld tw;

    LevelObjectsWorld() {
        Utils::ApplyLayerMatrix(tw.Engine().Physics());
        LevelObjectTemplates::Register(tw.World().Templates());
        // a floor under everything
        auto& floor = tw.World().CreateObject("Floor");
        floor.SetLayer(Layers::Floor);
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<engine::physics::BoxCollider>().SetSize({40, 1, 40});
    }

    engine::scene::GameObject& Place(const char* name, const Vec3& at, float yaw = 0) {
        auto* object = tw.World().Instantiate(name, at, engine::math::Euler(0, yaw, 0));
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }

    // A ball of the given layer, resting where it is put (gravity keeps it on the pad or the floor).
    engine::physics::Rigidbody& Ball(int layer, const Vec3& at, float radius = 0.3f) {
        auto& ball = tw.World().CreateObject("Ball");
        ball.SetLayer(layer);
        ball.GetTransform().SetPosition(at);
        auto& body = ball.AddComponent<engine::physics::Rigidbody>();
        ball.AddComponent<engine::physics::SphereCollider>().SetRadius(radius);
        return body;
    }
};

TEST(TrampolineTest, ACarRestingOnThePadIsThrownOnceUntilItLeavesAndComesBack) {
    LevelObjectsWorld w;
    auto& pad = w.Place("Trampoline", {0, 0, 0}, 90);
    LevelObjectTemplates::SetThrow(pad, 11, 30);
    auto& body = w.Ball(Layers::Car, {0, 0.5f, 0});
    auto& receiver = body.GetGameObject().AddComponent<CountingReceiver>();

    w.tw.StepSeconds(0.15);
    EXPECT_TRUE(receiver.forces.empty()) << "the throw waits 0.2 s";
    w.tw.StepSeconds(0.15);
    ASSERT_EQ(receiver.forces.size(), 1u);
    // forward of a pad turned 90 degrees is +x, pitched 30 degrees up
    const Vec3 f = receiver.forces[0];
    EXPECT_NEAR(f.x, 11 * std::cos(engine::math::Deg2Rad * 30), 1e-3);
    EXPECT_NEAR(f.y, 11 * std::sin(engine::math::Deg2Rad * 30), 1e-3);
    EXPECT_NEAR(f.z, 0, 1e-3);
    w.tw.StepSeconds(2);
    EXPECT_EQ(receiver.forces.size(), 1u) << "resting on the pad is one entry";

    body.SetPosition({6, 0.4f, 0}); // off the pad
    w.tw.StepSeconds(0.5);
    body.SetPosition({0, 0.5f, 0}); // and back
    w.tw.StepSeconds(0.5);
    EXPECT_EQ(receiver.forces.size(), 2u) << "a car that comes back is thrown again";
}

TEST(TrampolineTest, ACarThatLeavesWithinTheDelayIsStillThrownAndOthersAreIgnored) {
    LevelObjectsWorld w;
    w.Place("Trampoline", {0, 0, 0});
    auto& leaver = w.Ball(Layers::Car, {0, 0.5f, 0});
    auto& receiver = leaver.GetGameObject().AddComponent<CountingReceiver>();
    auto& stranger = w.Ball(Layers::Bot, {0.6f, 0.5f, 0.6f}); // no receiver: a wheel, a missile's body
    w.tw.StepSeconds(0.08);
    leaver.SetPosition({6, 0.4f, 0});
    w.tw.StepSeconds(0.3);
    EXPECT_EQ(receiver.forces.size(), 1u);
    auto* trampoline = w.tw.World().FindObjectOfType<Trampoline>();
    ASSERT_NE(trampoline, nullptr);
    EXPECT_FALSE(
        trampoline->IsPending(stranger.GetComponent<engine::physics::SphereCollider>()->InstanceId()));
    EXPECT_EQ(trampoline->PendingThrows(), 0u);
}

TEST(PickableMoneyTest, OnlyThePlayersCarPicksUpACoinAndItCountsOnce) {
    LevelObjectsWorld w;
    auto& group = w.Place("Coin", {0, 0, 0});
    ASSERT_EQ(group.GetTransform().ChildCount(), 1);
    auto* coin = group.GetTransform().GetChild(0)->GetGameObject().GetComponent<PickableMoney>();
    ASSERT_NE(coin, nullptr) << "coins are direct children of the level object";
    engine::scene::Handle<engine::scene::GameObject> coinObject(&coin->GetGameObject());
    int picked = 0;
    auto sub = coin->PickedUp.Subscribe([&] { ++picked; });

    // a bot and a missile drive through it: nothing
    for (int layer : {Layers::Bot, Layers::Missile, Layers::Wall}) {
        auto& body = w.Ball(layer, {0, LevelObjectTemplates::CoinHeight, 0});
        w.tw.StepSeconds(0.2);
        w.tw.World().Destroy(body.GetGameObject());
        w.tw.Step();
    }
    EXPECT_EQ(picked, 0);
    ASSERT_TRUE(coinObject.Get());

    // two colliders of the player's car in the same step: one pick-up
    w.Ball(Layers::Car, {0, LevelObjectTemplates::CoinHeight, 0});
    w.Ball(Layers::Car, {0.1f, LevelObjectTemplates::CoinHeight, 0});
    w.tw.StepSeconds(0.1);
    EXPECT_EQ(picked, 1);
    EXPECT_FALSE(coinObject.Get()) << "the coin is gone";
    EXPECT_NE(w.tw.World().FindObject("CoinSparkle"), nullptr) << "a sparkle where it was";
    w.tw.StepSeconds(1.2);
    EXPECT_EQ(w.tw.World().FindObject("CoinSparkle"), nullptr) << "the sparkle goes by itself";
}

} // namespace
} // namespace game::Levels

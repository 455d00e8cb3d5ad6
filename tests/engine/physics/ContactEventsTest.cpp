// Trigger and collision reports: order, records, and the exits on disable and destroy.
#include "PhysicsTestWorld.h"

#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/HexPrism.h"
#include "engine/physics/ICollisionListener.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/scene/GameObject.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

using namespace physicstest;

namespace {

class EventLog : public scene::Component, public ITriggerListener, public ICollisionListener {
public:
    EventLog(std::vector<std::string>& log, std::string name) : _log(log), _name(std::move(name)) {}
    void OnTriggerEnter(Collider& o) override { Add("TriggerEnter", o); }
    void OnTriggerStay(Collider& o) override { Add("TriggerStay", o); }
    void OnTriggerExit(Collider& o) override { Add("TriggerExit", o); }
    void OnCollisionEnter(const Collision& c) override {
        Add("CollisionEnter", *c.collider);
        lastEnter = c;
    }
    void OnCollisionStay(const Collision& c) override { Add("CollisionStay", *c.collider); }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit", *c.collider); }
    Collision lastEnter;

private:
    void Add(const char* what, Collider& other) {
        _log.push_back(_name + "." + what + ":" + other.GetGameObject().Name());
    }
    std::vector<std::string>& _log;
    std::string _name;
};

// Collapses runs of the same entry, so "a a a b" reads "a b".
std::vector<std::string> Runs(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const auto& s : log)
        if (out.empty() || out.back() != s)
            out.push_back(s);
    return out;
}

int CountOf(const std::vector<std::string>& log, const std::string& entry) {
    return int(std::count(log.begin(), log.end(), entry));
}

} // namespace

TEST(ContactEventsTest, TriggerEnterStayExitInOrderOnBothSides) {
    std::vector<std::string> log; // outlives the world: its teardown still reports exits
    PhysicsTestWorld w;
    BoxCollider& zone = w.Box({0, 0, 0}, {2, 2, 2}, "zone");
    zone.SetIsTrigger(true);
    zone.GetGameObject().AddComponent<EventLog>(log, "zone");
    Rigidbody& ball = w.Ball({0, 4, 0}, 0.25f, 1, "ball");
    ball.GetGameObject().AddComponent<EventLog>(log, "ball");
    w.Steps(80); // falls through the trigger
    auto runs = Runs(log);
    std::vector<std::string> expected = {"zone.TriggerEnter:ball", "ball.TriggerEnter:zone",
                                         "zone.TriggerStay:ball",  "ball.TriggerStay:zone",
                                         "zone.TriggerExit:ball",  "ball.TriggerExit:zone"};
    // stays come every step: the collapsed log alternates zone/ball stays, so compare the shape
    ASSERT_GE(runs.size(), 6u);
    EXPECT_EQ(runs[0], expected[0]);
    EXPECT_EQ(runs[1], expected[1]);
    EXPECT_EQ(runs[runs.size() - 2], expected[4]);
    EXPECT_EQ(runs.back(), expected[5]);
    int stays = CountOf(log, "zone.TriggerStay:ball");
    EXPECT_GT(stays, 3);
    EXPECT_EQ(CountOf(log, "ball.TriggerStay:zone"), stays);
    EXPECT_EQ(CountOf(log, "zone.TriggerEnter:ball"), 1);
    EXPECT_EQ(CountOf(log, "zone.TriggerExit:ball"), 1);
}

TEST(ContactEventsTest, DisablingOrDestroyingEitherSideEndsThePairWithAnExit) {
    for (int variant = 0; variant < 3; ++variant) {
        SCOPED_TRACE(variant);
        std::vector<std::string> log;
        PhysicsTestWorld w;
        BoxCollider& zone = w.Box({0, 0, 0}, {4, 4, 4}, "zone");
        zone.SetIsTrigger(true);
        zone.GetGameObject().AddComponent<EventLog>(log, "zone");
        Rigidbody& ball = w.Ball({0, 0, 0}, 0.25f, 1, "ball");
        ball.SetUseGravity(false);
        ball.GetGameObject().AddComponent<EventLog>(log, "ball");
        w.Steps(3);
        ASSERT_EQ(CountOf(log, "zone.TriggerEnter:ball"), 1); // created inside: enter at the next step
        log.clear();
        if (variant == 0)
            ball.GetGameObject().GetComponent<SphereCollider>()->SetEnabled(false);
        else if (variant == 1)
            w.world.Destroy(ball.GetGameObject());
        else
            zone.SetEnabled(false);
        // the other side hears the exit at once; the side that left hears nothing
        if (variant == 2) {
            EXPECT_EQ(log, std::vector<std::string>{"ball.TriggerExit:zone"});
        } else {
            EXPECT_EQ(log, std::vector<std::string>{"zone.TriggerExit:ball"});
        }
        log.clear();
        w.Steps(3);
        EXPECT_TRUE(log.empty());
        if (variant != 1) {
            // enabling again while overlapping gives a new enter
            if (variant == 0)
                ball.GetGameObject().GetComponent<SphereCollider>()->SetEnabled(true);
            else
                zone.SetEnabled(true);
            w.Steps(1);
            EXPECT_EQ(CountOf(log, "zone.TriggerEnter:ball"), 1);
        }
    }
}

TEST(ContactEventsTest, CollisionEnterCarriesContactsAndTheOtherSide) {
    std::vector<std::string> log; // outlives the world: its teardown still reports exits
    PhysicsTestWorld w;
    BoxCollider& floor = w.Box({0, -0.5f, 0}, {10, 1, 10}, "floor");
    floor.GetGameObject().SetTag("Floor");
    floor.GetGameObject().AddComponent<EventLog>(log, "floor");
    Rigidbody& ball = w.Ball({0, 2, 0}, 0.5f, 2, "ball");
    auto& ballLog = ball.GetGameObject().AddComponent<EventLog>(log, "ball");
    w.Steps(60);
    EXPECT_EQ(CountOf(log, "ball.CollisionEnter:floor"), 1);
    EXPECT_EQ(CountOf(log, "floor.CollisionEnter:ball"), 1);
    EXPECT_GT(CountOf(log, "ball.CollisionStay:floor"), 10);
    const Collision& c = ballLog.lastEnter;
    EXPECT_EQ(c.collider, &floor);
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.gameObject, &floor.GetGameObject());
    EXPECT_EQ(c.Tag(), "Floor");
    ASSERT_FALSE(c.contacts.empty());
    EXPECT_NEAR(c.contacts[0].point.y, 0, 0.05f);
    EXPECT_GT(c.contacts[0].normal.y, 0.99f); // pushes the ball up
    EXPECT_LT(c.relativeVelocity.y, -3.0f);   // it was falling onto the floor
    EXPECT_GT(c.impulse.y, 0.0f);
    // lifting the ball away ends the collision
    ball.GetTransform().SetPosition({0, 5, 0});
    w.Steps(2);
    EXPECT_EQ(CountOf(log, "ball.CollisionExit:floor"), 1);
}

TEST(ContactEventsTest, TriggerOnACarReportsKinematicTilesAndComponentsOnTheBodyObject) {
    std::vector<std::string> log; // outlives the world: its teardown still reports exits
    PhysicsTestWorld w;
    for (int i = 0; i < 3; ++i) {
        auto& tile = w.Object("tile" + std::to_string(i), {i * 1.8f, 0, 0});
        tile.SetTag("GridPart");
        tile.AddComponent<ConvexHullCollider>().SetPoints(HexPrismPoints(1, 1, 0));
        tile.AddComponent<Rigidbody>().SetIsKinematic(true);
    }
    Rigidbody& car = w.Ball({0, 0.6f, 0}, 0.5f, 1, "car");
    car.GetGameObject().AddComponent<EventLog>(log, "car");
    auto& sensor = w.Object("sensor", {0, 0.6f, 0}, &car.GetTransform());
    auto& trigger = sensor.AddComponent<SphereCollider>();
    trigger.SetRadius(0.7f);
    trigger.SetIsTrigger(true);
    w.Steps(5);
    car.SetVelocity({3, 0, 0});
    for (int i = 0; i < 60; ++i) {
        car.SetVelocity({3, car.Velocity().y, 0});
        w.Steps(1);
    }
    // the body's object hears its child trigger's reports (and its own sphere's collisions)
    EXPECT_EQ(CountOf(log, "car.TriggerEnter:tile0"), 1);
    EXPECT_EQ(CountOf(log, "car.TriggerEnter:tile1"), 1);
    EXPECT_EQ(CountOf(log, "car.TriggerEnter:tile2"), 1);
    EXPECT_EQ(CountOf(log, "car.TriggerExit:tile0"), 1);
    EXPECT_GE(CountOf(log, "car.CollisionEnter:tile0"), 1);
}

TEST(ContactEventsTest, LayerMatrixStopsContactsAndTriggers) {
    std::vector<std::string> log; // outlives the world: its teardown still reports exits
    PhysicsTestWorld w;
    w.Box({0, -0.5f, 0}, {10, 1, 10}, "floor");
    BoxCollider& zone = w.Box({0, 1, 0}, {1, 1, 1}, "zone");
    zone.SetIsTrigger(true);
    zone.GetGameObject().SetLayer(4);
    Rigidbody& ball = w.Ball({0, 2, 0}, 0.5f, 1, "ball");
    ball.GetGameObject().SetLayer(3);
    ball.GetGameObject().AddComponent<EventLog>(log, "ball");
    w.physics.SetLayerCollision(3, 0, false);
    w.physics.SetLayerCollision(3, 4, false);
    EXPECT_FALSE(w.physics.LayersCollide(0, 3));
    w.Steps(50);
    EXPECT_LT(ball.Position().y, -1.0f); // fell through the floor
    EXPECT_TRUE(log.empty());
}

// A pad on resting tiles: neither side moves, so the pair keeps its last answer between steps; the
// answer must still change the moment either side moves (a tile sinking away, the pad put elsewhere).
TEST(ContactEventsTest, StaticTriggerOnRestingTilesStaysUntilEitherSideMoves) {
    std::vector<std::string> log;
    PhysicsTestWorld w;
    Rigidbody* tiles[2];
    for (int i = 0; i < 2; ++i) {
        auto& tile = w.Object("tile" + std::to_string(i), {i * 1.8f, 0, 0});
        tile.AddComponent<ConvexHullCollider>().SetPoints(HexPrismPoints(1, 1, 0));
        tiles[i] = &tile.AddComponent<Rigidbody>();
        tiles[i]->SetIsKinematic(true);
    }
    BoxCollider& pad = w.Box({0.9f, 0.5f, 0}, {2, 1, 2}, "pad"); // its bottom on the tiles' tops
    pad.SetIsTrigger(true);
    pad.GetGameObject().AddComponent<EventLog>(log, "pad");
    w.Steps(10);
    EXPECT_EQ(CountOf(log, "pad.TriggerEnter:tile0"), 1);
    EXPECT_EQ(CountOf(log, "pad.TriggerEnter:tile1"), 1);
    EXPECT_EQ(CountOf(log, "pad.TriggerStay:tile1"), 9); // every step, parked tiles included

    log.clear();
    tiles[1]->MovePosition({1.8f, -2, 0}); // sinks away
    w.Steps(3);
    EXPECT_EQ(CountOf(log, "pad.TriggerExit:tile1"), 1);
    EXPECT_EQ(CountOf(log, "pad.TriggerStay:tile0"), 3);

    log.clear();
    pad.GetTransform().SetPosition({0, 0.55f, 0}); // lifted a centimetre off the tiles' rounded tops
    w.Steps(2);
    EXPECT_EQ(Runs(log), std::vector<std::string>{"pad.TriggerExit:tile0"});

    log.clear();
    pad.GetTransform().SetPosition({0, 0.5f, 0}); // back down: only the pad moved
    w.Steps(2);
    EXPECT_EQ(CountOf(log, "pad.TriggerEnter:tile0"), 1);
    tiles[1]->MovePosition({1.8f, 0, 0});
    w.Steps(3);
    EXPECT_EQ(CountOf(log, "pad.TriggerEnter:tile1"), 1);
}

// Which objects carry listeners is remembered between steps: a listener added later, to an object that
// has been in pairs all along, must still hear the very next step.
TEST(ContactEventsTest, ListenerAddedLaterHearsTheNextStep) {
    std::vector<std::string> log;
    PhysicsTestWorld w;
    BoxCollider& zone = w.Box({0, 0, 0}, {4, 4, 4}, "zone");
    zone.SetIsTrigger(true);
    Rigidbody& ball = w.Ball({0, 0, 0});
    ball.SetUseGravity(false);
    w.Steps(5);
    ball.GetGameObject().AddComponent<EventLog>(log, "ball");
    w.Steps(1);
    EXPECT_EQ(log, std::vector<std::string>{"ball.TriggerStay:zone"});
}

// The arena's tile as the game builds it: a kinematic body holding a tagged trigger that reaches a little
// above a floor prism on a child. At rest the tile is parked (its floor lent to the rest pile, its trigger
// to the trigger pile: neither is in Bullet's object list) and Bullet refreshes no box of it; a car
// driving on must still be carried and reported, and a sinking tile must still drop it and report its
// exit. A parked tile's trigger switched off reports nothing, and switched on again reports as before.
TEST(ContactEventsTest, RestingGameTilesSleepAndStillCarryAndReportACar) {
    std::vector<std::string> log;
    PhysicsTestWorld w;
    constexpr int FloorLayer = 8;
    w.physics.SetLayerCollision(FloorLayer, FloorLayer, false);
    Rigidbody* tiles[3];
    ConvexHullCollider* tileTriggers[3];
    for (int i = 0; i < 3; ++i) {
        auto& tile = w.Object("tile" + std::to_string(i), {i * 1.8f, -0.5f, 0});
        tile.SetLayer(FloorLayer);
        tiles[i] = &tile.AddComponent<Rigidbody>();
        tiles[i]->SetIsKinematic(true);
        auto& trigger = tile.AddComponent<ConvexHullCollider>();
        trigger.SetPoints(HexPrismPoints(0.97f, 1.1f, 0.6f));
        trigger.SetIsTrigger(true);
        tileTriggers[i] = &trigger;
        auto& floor = w.Object("floor" + std::to_string(i), {i * 1.8f, -0.5f, 0}, &tile.GetTransform());
        floor.SetLayer(FloorLayer);
        floor.AddComponent<ConvexHullCollider>().SetPoints(HexPrismPoints(1, 1, 0.5f));
    }
    w.Steps(5);
    EXPECT_EQ(w.physics.Bullet().getNumCollisionObjects(), 2); // the floors' pile and the triggers' pile
    EXPECT_EQ(w.physics.BoxesRefreshed(), 0);
    tileTriggers[1]->SetEnabled(false); // while parked: it leaves its pile

    Rigidbody& car = w.Ball({0, 0.5f, 0}, 0.5f, 1, "car");
    auto& sensor = w.Object("sensor", {0, 0.5f, 0}, &car.GetTransform()); // centred: the ball rolls
    sensor.AddComponent<EventLog>(log, "car");
    auto& trigger = sensor.AddComponent<SphereCollider>();
    trigger.SetRadius(0.65f); // reaches into the tiles' triggers, not their floors
    trigger.SetIsTrigger(true);
    w.Steps(5);
    for (int i = 0; i < 60; ++i) { // to the middle of the third tile
        car.SetVelocity({3, car.Velocity().y, 0});
        w.Steps(1);
    }
    EXPECT_NEAR(car.Position().y, 0.5f, 0.05f); // carried by the parked floors all the way
    for (const char* tile : {"tile0", "tile2"})
        EXPECT_EQ(CountOf(log, std::string("car.TriggerEnter:") + tile), 1) << tile;
    EXPECT_EQ(CountOf(log, "car.TriggerEnter:tile1"), 0); // switched off
    EXPECT_EQ(CountOf(log, "car.TriggerExit:tile0"), 1);
    EXPECT_TRUE(tiles[2]->IsSleeping());
    EXPECT_EQ(w.physics.BoxesRefreshed(), 2); // the car and its sensor: the tiles stayed parked under it
    EXPECT_EQ(w.physics.Bullet().getNumCollisionObjects(), 4);

    log.clear();
    tileTriggers[1]->SetEnabled(true); // parked again with it; the car drives back over
    w.Steps(5);
    for (int i = 0; i < 35; ++i) {
        car.SetVelocity({-3, car.Velocity().y, 0});
        w.Steps(1);
    }
    EXPECT_EQ(CountOf(log, "car.TriggerEnter:tile1"), 1);
    EXPECT_TRUE(tiles[1]->IsSleeping());
    EXPECT_EQ(w.physics.Bullet().getNumCollisionObjects(), 4);
    for (int i = 0; i < 35; ++i) { // and back onto the third tile
        car.SetVelocity({3, car.Velocity().y, 0});
        w.Steps(1);
    }
    EXPECT_NEAR(car.Position().x, 3.6f, 0.4f);

    log.clear();
    car.SetVelocity({0, 0, 0});
    tiles[2]->MovePosition({3.6f, -3, 0}); // the tile under the car sinks away
    w.Steps(30);
    EXPECT_EQ(CountOf(log, "car.TriggerExit:tile2"), 1);
    EXPECT_LT(car.Position().y, -1.0f);
    w.Steps(5);
    EXPECT_EQ(w.physics.BoxesRefreshed(), 2); // parked again where it sank to
}

// The collision push, the falls and the movement flag of BotsController.
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/Bots/BotsTestWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using tests::bots::BotsTestWorld;
using tests::bots::BotsTestWorldOptions;

// Without the arena, a bot can only touch what the test itself puts into the world.
BotsTestWorldOptions NoArena() {
    BotsTestWorldOptions o;
    o.arena = false;
    return o;
}

// Fills in just the fields set here, with one contact. The collision keeps pointers to the object
// and its transform, so the object must outlive it. The contact's second vector is the same for
// every caller, so differing pushes come from the contact point and the object's pose.
physics::Collision CollisionWith(scene::GameObject& other, const Vec3& contact) {
    physics::Collision c;
    c.gameObject = &other;
    c.transform = &other.GetTransform();
    c.contacts.push_back({contact, {0, 1, 0}});
    return c;
}

// Compares with a small tolerance on each axis, because a rotation by 90 degrees leaves tiny float
// remainders where the expected value is 0.
void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(BotsControllerPush, FormulaCases) {
    BotsTestWorld w(NoArena());
    auto& other = w.tw.World().CreateObject("Other");
    // Away from the origin, so a formula that took the contact point as it is, not relative to the
    // object, would fail.
    other.GetTransform().SetPosition({2, 0, 5});
    // Offsets are in world axes. The push has length 3 whatever the distance: an offset of -2 on x
    // still gives 3. Offset +x gives -3 at yaw 0, where it is a side hit, but +3 at yaw 90, where
    // it is a front hit.
    struct Case {
        const char* name;
        float yaw;
        Vec3 contactOffset;
        Vec3 impulse;
    } cases[] = {
        {"front hit pushes along the other's forward", 0, {0, 0, 1}, {0, 0, 3}},
        {"back hit pushes along the other's back", 0, {0, 0, -1}, {0, 0, -3}},
        {"hit on the other's right side is mirrored to its left", 0, {1, 0, 0}, {-3, 0, 0}},
        {"hit on the left side is mirrored to its right", 0, {-2, 0, 0}, {3, 0, 0}},
        {"the other's own axes count: turned 90 degrees, its front is +x", 90, {1, 0, 0}, {3, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One object serves all the cases, so its rotation is set anew each time.
        other.GetTransform().SetRotation(math::Euler(0, c.yaw, 0));
        Vec3 contact = other.GetTransform().Position() + c.contactOffset;
        ExpectNear(game::Bots::BotsController::PushImpulse(CollisionWith(other, contact)), c.impulse);
    }
}

TEST(BotsControllerPush, FloorTilesNeverPush) {
    BotsTestWorld w(NoArena());
    auto& tile = w.tw.World().CreateObject("Tile");
    tile.SetTag("GridPart");
    // The same contact on an untagged object would be a front hit with a push of 3 along z; the
    // tag alone must bring it to zero.
    ExpectNear(game::Bots::BotsController::PushImpulse(CollisionWith(tile, {0, 0, 1})), Vec3(0));
}

TEST(BotsControllerPush, BumpIntoABlockGivesTheBotThePush) {
    BotsTestWorld w(NoArena());
    w.AddFloor({0, 0, 0}, {20, 1, 40});
    auto& block = w.tw.World().CreateObject("Block");
    // The block is 0.5 deep, so its near face is at z = 1.35. The bot meets its back side, for
    // which the formula gives a push of -3 along z.
    block.GetTransform().SetPosition({0, 0.6f, 1.6f});
    block.AddComponent<physics::BoxCollider>().SetSize({3, 1.2f, 0.5f});
    auto* bot = w.Spawn({0, 0.1f, 0});
    w.tw.StepSeconds(0.5); // settle on the floor
    bot->Rigidbody()->SetVelocity({0, 0, 3});
    float before = 0;
    bool pushed = false;
    for (int i = 0; i < 60 && !pushed; ++i) {
        before = bot->Rigidbody()->Velocity().z;
        w.tw.Step();
        // A plain stop would leave the speed near zero, so only a clear backward speed counts as
        // the push. The loop ends at the first such step or after 60 steps.
        pushed = bot->Rigidbody()->Velocity().z < -0.5f;
    }
    EXPECT_TRUE(pushed) << "a front hit on the block sends the bot back; last vz " << before;
}

TEST(BotsControllerFalls, TwoBotsInOneFrameReportedLastSpawnedFirstAfterDespawn) {
    BotsTestWorld w(NoArena());
    auto* a = w.Spawn({-3, 5, 0});
    auto* b = w.Spawn({0, 5, 0});
    auto* c = w.Spawn({3, 5, 0});
    std::vector<std::string> events;
    auto s1 = w.spawn->DeSpawned.Subscribe(
        [&](game::Bots::Bot* bot) { events.push_back("despawned " + std::to_string(bot->InstanceId())); });
    auto s2 = w.controller->FellDown.Subscribe(
        [&](game::Bots::Bot* bot) { events.push_back("fell " + std::to_string(bot->InstanceId())); });
    // The bots are placed by hand and Tick is called directly, with no physics step between, so
    // the heights are exactly those set here. The line is at -0.7: the first bot is on it, the
    // second 0.01 above it and the third far below.
    a->GetTransform().SetPosition({-3, -0.7f, 0}); // exactly at the line counts
    b->GetTransform().SetPosition({0, -0.69f, 0});
    c->GetTransform().SetPosition({3, -3, 0});
    w.controller->Tick();
    std::string ida = std::to_string(a->InstanceId()), idc = std::to_string(c->InstanceId());
    // Each bot's despawn comes before its own fall report, and the third bot's pair comes before
    // the first's. The fall listener still reads the id of a bot already despawned, so the object
    // must stay readable until then.
    EXPECT_EQ(events, (std::vector<std::string>{"despawned " + idc, "fell " + idc, "despawned " + ida,
                                                "fell " + ida}));
    ASSERT_EQ(w.spawn->SpawnedBots().size(), 1u);
    EXPECT_EQ(w.spawn->SpawnedBots()[0], b);
    EXPECT_TRUE(a->GetGameObject().IsDestroyed());
    EXPECT_FALSE(b->GetGameObject().IsDestroyed());
}

// The flag is taken at the moment of spawning. Allowing movement later does not reach the bot
// spawned while it was off, so that one stays held.
TEST(BotsControllerSpawn, NewBotsTakeTheMovementFlag) {
    BotsTestWorld w(NoArena());
    w.controller->SetMovementAllowed(false);
    auto* held = w.Spawn({0, 1, 0});
    w.controller->SetMovementAllowed(true);
    auto* free = w.Spawn({3, 1, 0});
    EXPECT_FALSE(held->MovementController()->AllowToMove);
    EXPECT_TRUE(free->MovementController()->AllowToMove);
}

} // namespace

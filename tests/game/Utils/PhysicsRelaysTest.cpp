// CollisionCollider and TriggerEnterCollider turn the physics reports into streams.
#include "tests/engine/physics/PhysicsTestWorld.h"

#include "engine/scene/GameObject.h"
#include "game/Utils/CollisionCollider.h"
#include "game/Utils/TriggerEnterCollider.h"

#include <gtest/gtest.h>

using namespace physicstest;
using game::Utils::CollisionCollider;
using game::Utils::TriggerEnterCollider;

// The list must equal exactly one tag, so contact that lasts through the remaining steps may not
// be reported again. The tag is that of the floor, the other party, and not of the ball that
// carries the relay.
TEST(PhysicsRelaysTest, CollidedFiresOnceWhenACollisionBegins) {
    std::vector<std::string> tags;
    PhysicsTestWorld w;
    BoxCollider& floor = w.Box({0, -0.5f, 0}, {10, 1, 10}, "floor");
    floor.GetGameObject().SetTag("GridPart");
    Rigidbody& bot = w.Ball({0, 1, 0}, 0.5f, 1, "bot");
    auto& relay = bot.GetGameObject().AddComponent<CollisionCollider>();
    auto sub = relay.Collided.Subscribe([&](const Collision& c) { tags.push_back(c.Tag()); });
    w.Steps(60);
    EXPECT_EQ(tags, std::vector<std::string>{"GridPart"});
}

// Here the relay sits on the volume, not on the falling ball. The ball starts above the zone so
// that it enters during the steps, and the stream hands over the very collider that came in.
TEST(PhysicsRelaysTest, TriggeredFiresForEachColliderEnteringTheVolume) {
    std::vector<Collider*> entered;
    PhysicsTestWorld w;
    BoxCollider& zone = w.Box({0, 0, 0}, {2, 2, 2}, "pickup");
    zone.SetIsTrigger(true);
    auto& relay = zone.GetGameObject().AddComponent<TriggerEnterCollider>();
    auto sub = relay.Triggered.Subscribe([&](Collider* c) { entered.push_back(c); });
    Rigidbody& a = w.Ball({0, 3, 0}, 0.3f, 1, "a");
    w.Steps(60);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0], a.GetGameObject().GetComponent<Collider>());
}

// Ray casts, sphere casts and overlaps: masks, triggers, start overlaps, the maximum distance.
#include "PhysicsTestWorld.h"

#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/HexPrism.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

using namespace physicstest;

namespace {
struct QueryScene {
    PhysicsTestWorld w;
    BoxCollider* floor;   // layer 0, top at y = 0
    BoxCollider* trigger; // layer 5, a trigger volume y 2..4
    BoxCollider* wall;    // layer 9, at x = 5
    QueryScene() {
        floor = &w.Box({0, -0.5f, 0}, {20, 1, 20}, "floor");
        trigger = &w.Box({0, 3, 0}, {4, 2, 4}, "trigger");
        trigger->SetIsTrigger(true);
        trigger->GetGameObject().SetLayer(5);
        wall = &w.Box({5.5f, 1, 0}, {1, 2, 4}, "wall");
        wall->GetGameObject().SetLayer(9);
    }
};
} // namespace

TEST(QueriesTest, RaycastReportsPointNormalDistanceCollider) {
    QueryScene s;
    auto hit = s.w.physics.Raycast({1, 10, 1}, {0, -1, 0}, 20, 1u << 0);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, s.floor);
    EXPECT_NEAR(hit->distance, 10, 1e-4f);
    EXPECT_NEAR(hit->point.y, 0, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1, 1e-4f);
    EXPECT_EQ(hit->Body(), nullptr);
}

TEST(QueriesTest, LayerMaskAndTriggerChoiceFilterRaysAndSphereCasts) {
    QueryScene s;
    PhysicsWorld& p = s.w.physics;
    // triggers are hit by default
    auto all = p.Raycast({0, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->collider, s.trigger);
    auto noTriggers = p.Raycast({0, 10, 0}, {0, -1, 0}, 20, AllLayers, QueryTriggers::Ignore);
    ASSERT_TRUE(noTriggers);
    EXPECT_EQ(noTriggers->collider, s.floor);
    auto masked = p.SphereCast({0, 10, 0}, 0.3f, {0, -1, 0}, 20, ~(1u << 5));
    ASSERT_TRUE(masked);
    EXPECT_EQ(masked->collider, s.floor);
    EXPECT_NEAR(masked->distance, 10 - 0.3f, 1e-4f);
    // the wall only answers to its own layer bit
    EXPECT_FALSE(p.SphereCast({0, 1, 0}, 0.2f, {1, 0, 0}, 10, 1u << 0));
    auto wallHit = p.SphereCast({0, 1, 0}, 0.2f, {1, 0, 0}, 10, 1u << 9);
    ASSERT_TRUE(wallHit);
    EXPECT_EQ(wallHit->collider, s.wall);
    EXPECT_NEAR(wallHit->distance, 5 - 0.2f, 1e-4f);
    EXPECT_NEAR(wallHit->point.x, 5, 1e-4f);
    // the matrix does not apply to queries
    p.SetLayerCollision(0, 9, false);
    EXPECT_TRUE(p.Raycast({0, 1, 0}, {1, 0, 0}, 10, 1u << 9));
}

TEST(QueriesTest, StartOverlapsAndTheMaximumDistance) {
    QueryScene s;
    PhysicsWorld& p = s.w.physics;
    // from inside the trigger: the trigger is skipped, the floor below is found
    auto fromInside = p.Raycast({0, 3, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(fromInside);
    EXPECT_EQ(fromInside->collider, s.floor);
    // a sphere already touching the floor at its start does not report it
    EXPECT_FALSE(p.SphereCast({0, 0.1f, 0}, 0.2f, {0, -1, 0}, 5, 1u << 0));
    // exactly at the maximum distance counts; a centimetre short does not
    EXPECT_TRUE(p.Raycast({1, 1, 1}, {0, -1, 0}, 1.0f, 1u << 0));
    EXPECT_FALSE(p.Raycast({1, 1, 1}, {0, -1, 0}, 0.99f, 1u << 0));
    // a zero direction finds nothing
    EXPECT_FALSE(p.Raycast({1, 1, 1}, {0, 0, 0}, 5));
}

TEST(QueriesTest, AllHitsSortedAndOverlapSphere) {
    QueryScene s;
    PhysicsWorld& p = s.w.physics;
    auto hits = p.RaycastAll({0, 10, 0}, {0, -1, 0}, 20);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, s.trigger);
    EXPECT_EQ(hits[1].collider, s.floor);
    EXPECT_LT(hits[0].distance, hits[1].distance);
    EXPECT_EQ(p.SphereCastAll({0, 10, 0}, 0.5f, {0, -1, 0}, 20, AllLayers, QueryTriggers::Ignore).size(), 1u);

    auto near = p.OverlapSphere({4.8f, 1, 0}, 0.5f);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near[0], s.wall);
    EXPECT_EQ(p.OverlapSphere({0, 2.5f, 0}, 0.2f, AllLayers, QueryTriggers::Ignore).size(), 0u);
    EXPECT_EQ(p.OverlapSphere({0, 2.5f, 0}, 0.2f).size(), 1u);
}

TEST(QueriesTest, QueriesFollowMovedAndDisabledColliders) {
    QueryScene s;
    PhysicsWorld& p = s.w.physics;
    s.wall->GetTransform().SetPosition({8.5f, 1, 0});
    s.w.Steps(1);
    auto hit = p.Raycast({0, 1, 0}, {1, 0, 0}, 20, 1u << 9);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 8, 1e-4f);
    s.wall->SetEnabled(false);
    EXPECT_FALSE(p.Raycast({0, 1, 0}, {1, 0, 0}, 20, 1u << 9));
}

TEST(QueriesTest, StaticMeshCarriesBodiesAndAnswersRaysAndSphereCasts) {
    PhysicsTestWorld w;
    auto& ground = w.Object("ground", {0, 1, 0});
    auto& mesh = ground.AddComponent<MeshCollider>();
    mesh.SetMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2, 0, 1, 99});
    Rigidbody& ball = w.Ball({2, 3, 2});
    w.Steps(100);
    EXPECT_NEAR(ball.Position().y, 1.5f, 0.05f);
    auto ray = w.physics.Raycast({-3, 4, 1}, {0, -1, 0}, 10);
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray->collider, &mesh);
    EXPECT_NEAR(ray->distance, 3, 1e-3f);
    EXPECT_NEAR(ray->normal.y, 1, 1e-3f);
    auto sweep = w.physics.SphereCast({-3, 4, 1}, 0.25f, {0, -1, 0}, 10, 1u << 0);
    ASSERT_TRUE(sweep);
    EXPECT_NEAR(sweep->distance, 2.75f, 0.01f);
    EXPECT_FALSE(w.physics.Raycast({-3, 4, 1}, {0, -1, 0}, 2.5f));
}

// A dynamic body of two parts of the same hull (they share one Bullet shape): each part answers a ray at
// its own place in the body, also once the body has moved and turned.
TEST(QueriesTest, PartsOfOneHullOnABodyAnswerAtTheirOwnPlaces) {
    PhysicsTestWorld w;
    auto& car = w.Object("car", {0, 5, 0});
    auto& body = car.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    ConvexHullCollider* parts[2];
    for (int i = 0; i < 2; ++i) {
        auto& part = w.Object("part" + std::to_string(i), {i ? 3.0f : -3.0f, 5, 0}, &car.GetTransform());
        parts[i] = &part.AddComponent<ConvexHullCollider>();
        parts[i]->SetPoints(HexPrismPoints(1, 1, 0));
    }
    w.Steps(1);
    ASSERT_EQ(parts[0]->Shape(), parts[1]->Shape());
    for (int i = 0; i < 2; ++i) {
        auto hit = w.physics.Raycast({i ? 3.0f : -3.0f, 10, 0}, {0, -1, 0}, 20);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider, parts[i]) << i;
        EXPECT_NEAR(hit->distance, 5 - 0.04f, 1e-3f) << i; // the top at y 5, rounded by the margin
    }
    body.SetPosition({0, 2, 0});
    body.SetRotation(math::Euler(0, 90, 0)); // part 0 now at z = +3, part 1 at z = -3
    w.Steps(1);
    for (int i = 0; i < 2; ++i) {
        auto hit = w.physics.Raycast({0, 10, i ? -3.0f : 3.0f}, {0, -1, 0}, 20);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider, parts[i]) << i;
        EXPECT_NEAR(hit->distance, 8 - 0.04f, 1e-3f) << i;
    }
}

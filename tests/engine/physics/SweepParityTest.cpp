// Our sphere casts give the same hit / miss answers as Bullet's own convex sweep over an arena of hex
// tiles with holes (sunk tiles) and tile edges.
#include "PhysicsTestWorld.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/HexPrism.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

using namespace physicstest;

TEST(SweepParityTest, SameHitOrMissAsBulletsConvexSweep) {
    PhysicsTestWorld w;
    Random rng(42);
    const float r = 1.0f, gap = 0.08f;
    const float dx = std::sqrt(3.0f) * r + gap, dz = 1.5f * r + gap * 0.866f;
    for (int row = 0; row < 12; ++row) {
        for (int col = 0; col < 12; ++col) {
            Vec3 p(col * dx + (row % 2) * dx * 0.5f, 0, row * dz);
            if (rng.Value() < 0.2f)
                p.y = -2; // sunk tile: a hole in the floor
            auto& tile = w.Object("tile", p);
            tile.AddComponent<ConvexHullCollider>().SetPoints(HexPrismPoints(r, 1, 0));
            tile.AddComponent<Rigidbody>().SetIsKinematic(true);
        }
    }
    w.Steps(1);
    btCollisionWorld& bullet = w.physics.Bullet();
    int hits = 0, probes = 400, disagreements = 0;
    for (int i = 0; i < probes; ++i) {
        Vec3 origin(rng.Range(1.0f, 18.0f), rng.Range(0.6f, 1.2f), rng.Range(1.0f, 15.0f));
        float yaw = rng.Range(0.0f, 360.0f);
        float length = rng.Range(1.0f, 11.0f);
        Vec3 target = origin + math::Rotate(math::Euler(0, yaw, 0), {0, 0, length});
        target.y = rng.Range(-0.3f, 0.1f);
        Vec3 dir = math::Normalize(target - origin);
        float dist = glm::length(target - origin);
        float radius = (i % 2) ? 0.2f : 0.1f;

        bool ours = w.physics.SphereCast(origin, radius, dir, dist).has_value();
        btSphereShape sphere(radius);
        btVector3 from = ToBt(origin), to = ToBt(origin + dir * dist);
        btCollisionWorld::ClosestConvexResultCallback cb(from, to);
        bullet.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                               btTransform(btQuaternion::getIdentity(), to), cb, 0);
        bool theirs = cb.hasHit();
        hits += ours;
        if (ours != theirs) {
            ++disagreements;
            auto bigger = w.physics.SphereCast(origin, radius + 0.001f, dir, dist);
            ADD_FAILURE() << "probe " << i << " ours " << ours << " bullet " << theirs << " fraction "
                          << cb.m_closestHitFraction << " at " << cb.m_hitPointWorld.x() << ","
                          << cb.m_hitPointWorld.y() << "," << cb.m_hitPointWorld.z() << " r " << radius
                          << " ours+0.01 " << bigger.has_value() << " "
                          << (bigger ? bigger->distance / dist : -1);
        }
    }
    EXPECT_EQ(disagreements, 0);
    EXPECT_GT(hits, probes / 4); // the set has both answers in plenty
    EXPECT_LT(hits, probes * 3 / 4 + probes / 5);
}

namespace {
struct EnterCount : scene::Component, ITriggerListener {
    int enters = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
};
} // namespace

// Trigger spheres against a hull tile (the cars' tile triggers) are answered by our exact distance, not
// Bullet's GJK: both must agree on which spheres touch the tile, around its faces, edges and corners.
TEST(SweepParityTest, TriggerSpheresTouchAHullTileWhereBulletSaysTheyDo) {
    PhysicsTestWorld w;
    auto& tile = w.Object("tile", {0, 0, 0});
    tile.AddComponent<ConvexHullCollider>().SetPoints(HexPrismPoints(1, 1, 0));
    tile.AddComponent<Rigidbody>().SetIsKinematic(true);
    w.Steps(3); // the idle tile is parked in its rest pile by now

    btConvexHullShape hull;
    for (const Vec3& p : HexPrismPoints(1, 1, 0))
        hull.addPoint(ToBt(p));
    btCollisionObject hullObject;
    hullObject.setCollisionShape(&hull);
    btCollisionWorld& bullet = w.physics.Bullet();

    Random rng(8);
    std::vector<std::pair<EnterCount*, bool>> spheres;
    while (spheres.size() < 300) {
        Vec3 p(rng.Range(-1.7f, 1.7f), rng.Range(-1.6f, 0.7f), rng.Range(-1.7f, 1.7f));
        float r = rng.Range(0.1f, 0.6f);
        btSphereShape sphere(r);
        btCollisionObject probe;
        probe.setCollisionShape(&sphere);
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(p)));
        struct Nearest : btCollisionWorld::ContactResultCallback {
            float distance = 1e9f;
            btScalar addSingleResult(btManifoldPoint& pt, const btCollisionObjectWrapper*, int, int,
                                     const btCollisionObjectWrapper*, int, int) override {
                distance = std::min(distance, float(pt.getDistance()));
                return 0;
            }
        } nearest;
        bullet.contactPairTest(&probe, &hullObject, nearest);
        if (std::fabs(nearest.distance - 0.001f) < 0.003f)
            continue; // within GJK's own tolerance of the touching distance: either answer is right
        auto& go = w.Object("sensor", p);
        auto& trigger = go.AddComponent<SphereCollider>();
        trigger.SetRadius(r);
        trigger.SetIsTrigger(true);
        spheres.push_back({&go.AddComponent<EnterCount>(), nearest.distance <= 0.001f});
    }
    w.Steps(2);
    int touching = 0;
    for (size_t i = 0; i < spheres.size(); ++i) {
        EXPECT_EQ(spheres[i].first->enters, spheres[i].second ? 1 : 0) << "sphere " << i;
        touching += spheres[i].second;
    }
    EXPECT_GT(touching, 60); // both answers in plenty
    EXPECT_LT(touching, 240);
}

// Our rest pile algorithm answers as Bullet's compound algorithm does: for shapes moving across a pile of
// hex tiles, on either side of their pair, and after a tile leaves the pile, the dispatcher holds the same
// manifolds in the same order with the same points, number for number.
#include "engine/physics/BulletConvert.h"
#include "engine/physics/HexPrism.h"
#include "engine/physics/ProxyInfo.h"
#include "engine/physics/RestPileAlgorithm.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::physics;

namespace {

struct PileScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    std::vector<std::unique_ptr<RestPileAlgorithm::CreateFunc>> funcs;
    btConvexHullShape hull;
    btCompoundShape pile{true};
    ProxyInfo pileInfo;
    btSphereShape sphere{0.6f};
    btBoxShape box{btVector3(0.6f, 0.2f, 1.0f)};
    btCollisionObject pileObject, ball, car;

    explicit PileScene(bool ours) {
        if (ours) {
            for (int other : {int(SPHERE_SHAPE_PROXYTYPE), int(BOX_SHAPE_PROXYTYPE)}) {
                for (bool pileFirst : {true, false}) {
                    int a = pileFirst ? int(COMPOUND_SHAPE_PROXYTYPE) : other;
                    int b = pileFirst ? other : int(COMPOUND_SHAPE_PROXYTYPE);
                    auto f = std::make_unique<RestPileAlgorithm::CreateFunc>();
                    f->fallback = config.getCollisionAlgorithmCreateFunc(a, b);
                    f->m_swapped = !pileFirst;
                    dispatcher.registerCollisionCreateFunc(a, b, f.get());
                    funcs.push_back(std::move(f));
                }
            }
        }
        for (const Vec3& p : HexPrismPoints(1, 1, 0))
            hull.addPoint(ToBt(p), false);
        hull.recalcLocalAabb();
        const float dx = std::sqrt(3.0f) + 0.05f, dz = 1.55f;
        for (int row = 0; row < 6; ++row)
            for (int col = 0; col < 7; ++col)
                pile.addChildShape(btTransform(btQuaternion::getIdentity(),
                                               btVector3(col * dx + (row % 2) * dx * 0.5f, 0, row * dz)),
                                   &hull);
        pileInfo.restPile = true;
        pileObject.setCollisionShape(&pile);
        pileObject.setUserPointer(&pileInfo);
        ball.setCollisionShape(&sphere);
        car.setCollisionShape(&box);
        for (btCollisionObject* o : {&ball, &pileObject, &car}) {
            o->forceActivationState(DISABLE_DEACTIVATION);
            world.addCollisionObject(o); // the ball before the pile (pile second), the car after it
        }
    }
    ~PileScene() {
        for (btCollisionObject* o : {&ball, &pileObject, &car})
            world.removeCollisionObject(o);
    }

    void Step(int i) {
        float t = float(i);
        ball.setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                           btVector3(0.5f + 0.09f * t, 0.55f, 3 + 2 * std::sin(t * 0.07f))));
        car.setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), t * 0.03f),
                                          btVector3(9 - 0.08f * t, 0.18f, 1.5f + 0.05f * t)));
        if (i == 60) // a tile leaves the pile: the indices after it name other tiles now
            pile.removeChildShapeByIndex(17);
        world.performDiscreteCollisionDetection();
    }

    std::string Name(const btCollisionObject* o) const {
        return o == &ball ? "ball" : o == &car ? "car" : o == &pileObject ? "pile" : "?";
    }
    // Every manifold in the dispatcher's order: its bodies and each point's child indices, distance and
    // places, to the last bit.
    std::vector<std::string> Manifolds(std::set<int>* children) {
        std::vector<std::string> out;
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
            const btPersistentManifold* pm = dispatcher.getInternalManifoldPointer()[m];
            std::string s = Name(pm->getBody0()) + "/" + Name(pm->getBody1());
            for (int j = 0; j < pm->getNumContacts(); ++j) {
                const btManifoldPoint& p = pm->getContactPoint(j);
                char buf[200];
                std::snprintf(buf, sizeof buf, " [%d %d %a %a %a %a %a]", p.m_index0, p.m_index1,
                              double(p.getDistance()), double(p.getPositionWorldOnB().x()),
                              double(p.getPositionWorldOnB().y()), double(p.getPositionWorldOnB().z()),
                              double(p.m_normalWorldOnB.y()));
                s += buf;
                children->insert(pm->getBody0() == &pileObject ? p.m_index0 : p.m_index1);
            }
            out.push_back(s);
        }
        return out;
    }
};

} // namespace

TEST(RestPileParityTest, SameManifoldsAsBulletsCompoundAlgorithm) {
    PileScene ours(true), bullet(false);
    std::set<int> touched;
    int points = 0;
    for (int i = 0; i < 120; ++i) {
        ours.Step(i);
        bullet.Step(i);
        std::set<int> unused;
        std::vector<std::string> a = ours.Manifolds(&touched), b = bullet.Manifolds(&unused);
        ASSERT_EQ(a, b) << "step " << i;
        for (int m = 0; m < ours.dispatcher.getNumManifolds(); ++m)
            points += ours.dispatcher.getInternalManifoldPointer()[m]->getNumContacts();
    }
    EXPECT_GT(touched.size(), 12u); // both shapes crossed many tiles
    EXPECT_GT(points, 200);
}

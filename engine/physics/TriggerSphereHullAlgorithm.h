#pragma once
// Bullet contact generation for a trigger sphere against a hull (a car's tile trigger against the arena's
// tiles, every step). A trigger only needs to know whether it touches, so instead of Bullet's iterative
// GJK this answers with the exact distance to the hull's SweepTarget (the hull rounded by its margin, as
// Bullet sees it) and keeps one contact point. Pairs where neither side is a trigger, and shapes that are
// not ours, go to Bullet's own algorithm.
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

class btPersistentManifold;

namespace engine::physics {

class TriggerSphereHullAlgorithm : public btActivatingCollisionAlgorithm {
public:
    TriggerSphereHullAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                               const btCollisionObjectWrapper* sphere, const btCollisionObjectWrapper* hull,
                               bool sphereFirst);
    ~TriggerSphereHullAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    // The answer for one trigger sphere against one hull into `manifold` (cleared first), through
    // `result`; false when the hull is not one of our colliders' (no exact target: Bullet's algorithm
    // must answer).
    static bool HasTarget(const btCollisionObjectWrapper* hull);
    static void Answer(btPersistentManifold* manifold, const btCollisionObjectWrapper* sphere,
                       const btCollisionObjectWrapper* hull, btManifoldResult* result);

    // Chooses this algorithm for trigger pairs and Bullet's (`fallback`) for the rest; m_swapped when the
    // pair comes hull first.
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithmCreateFunc* fallback = nullptr;
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

private:
    btPersistentManifold* _manifold = nullptr;
    bool _ownManifold = false;
    bool _sphereFirst = true;
};

} // namespace engine::physics

#pragma once
// A trigger pair of convex shapes (a pick-up or trampoline volume on the arena's tiles) whose two sides
// have not moved since the last step keeps its contacts instead of running Bullet's contact generation
// again: nothing about whether they touch can have changed. Wraps Bullet's own algorithm for the pair,
// which runs whenever either side's pose differs from the last one it saw. A rest pile against a convex
// shape counts as still too while the pile holds the same tiles (its compound's revision is unchanged):
// the pile's children never move inside it.
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <LinearMath/btTransform.h>

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>

namespace engine::physics {

class StillPairAlgorithm : public btCollisionAlgorithm {
public:
    StillPairAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, btCollisionAlgorithm* inner);
    ~StillPairAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1,
                                   const btDispatcherInfo& info, btManifoldResult* result) override;
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    // Wraps Bullet's algorithm (`fallback`) for pairs with a trigger; other pairs get Bullet's as is.
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithmCreateFunc* fallback = nullptr;
        bool compound = false; // the pair has a compound side: wrapped only for a rest pile and a convex
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

private:
    btCollisionAlgorithm* _inner;
    bool _seen = false;
    btTransform _last0, _last1;
    int _revision0 = 0, _revision1 = 0;
};

} // namespace engine::physics

#pragma once
// Contact generation for a rest pile (the static compound holding an arena cell's resting tiles) against
// a convex shape: a car's body or tile trigger against the tiles under it, every step. It answers as
// Bullet's compound algorithm does, child for child and in the same order (the same children found
// through the pile's box tree, the same child algorithms made, refreshed and dropped), so the
// simulation is unchanged; but it keeps only the few children the other shape is near, where Bullet's
// keeps a slot for every tile of the pile and walks all of them twice a step.
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <vector>

class btCompoundShape;

namespace engine::physics {

class RestPileAlgorithm : public btActivatingCollisionAlgorithm {
public:
    RestPileAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                      const btCollisionObjectWrapper* body1, bool pileSecond);
    ~RestPileAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    // the world is stepped discretely: never asked
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    // Chooses this algorithm for a rest pile against a convex shape and Bullet's (`fallback`) for any other
    // compound; m_swapped when the pair comes with the pile second.
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithmCreateFunc* fallback = nullptr;
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

private:
    // A child near the other shape answers through its own Bullet algorithm; or, a tile's hull against
    // a trigger sphere (a car's tile trigger: most of a pile's pairs), through our exact test straight
    // into the manifold that algorithm would have kept.
    struct Child {
        int index = 0;
        btCollisionAlgorithm* algorithm = nullptr;
        btPersistentManifold* manifold = nullptr;
    };
    struct NearLeaves;
    void Touch(const btCompoundShape& pile, int index, const btCollisionObjectWrapper* pileW,
               const btCollisionObjectWrapper* otherW, const btVector3& otherMin, const btVector3& otherMax,
               const btDispatcherInfo& info, btManifoldResult* result);
    void Free(const Child& child);
    void DropAll();

    std::vector<Child> _children; // the children near the other shape, by index
    // The pile's children whose boxes meet `_nearBox`, a box around the other shape's with room to move,
    // in the tree's order: while the other shape's box stays inside it, the step's children are the ones
    // among these whose boxes meet the other's, found without walking the tree (in the same order).
    struct Near {
        int index = 0;
        btDbvtVolume volume;
    };
    std::vector<Near> _near;
    btDbvtVolume _nearBox;
    bool _nearKnown = false;
    btPersistentManifold* _sharedManifold = nullptr;
    int _revision = 0;
    bool _pileSecond = false;
    bool _triggerSphere = false; // the other side is a sphere and the pair a trigger pair
    btNodeStack _stack;
    btManifoldArray _manifolds;
};

} // namespace engine::physics

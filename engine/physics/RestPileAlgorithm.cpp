/*
 * Answers a collision pair of a compound flagged as a rest pile and a shape that is not a
 * compound. CreateFunc decides when the pair is made whether this algorithm or the fallback takes
 * it; processCollision then hands candidate children to Touch one at a time. Two caches last
 * between steps: `_near`, the tree leaves around the other shape, and `_children`, sorted by
 * index, which own the contacts. Both store child indices, so a changed compound revision voids
 * both. Within a step, stale indices go first, kept contacts are refreshed, new ones are made, and
 * children the other shape has left are freed last.
 */
#include "engine/physics/RestPileAlgorithm.h"

#include "engine/physics/ProxyInfo.h"
#include "engine/physics/TriggerSphereHullAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <LinearMath/btAabbUtil2.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine::physics {

namespace {

// The flag alone is not enough: processCollision casts the shape to a compound and walks its box
// tree, so a compound built without a tree must go to the fallback.
bool IsRestPile(const btCollisionObjectWrapper* w) {
    auto* info = static_cast<const ProxyInfo*>(w->getCollisionObject()->getUserPointer());
    return info && info->restPile && w->getCollisionShape()->isCompound() &&
           static_cast<const btCompoundShape*>(w->getCollisionShape())->getDynamicAabbTree();
}

} // namespace

// How far the other shape may move before the pile's tree is walked again (a car at 20 m/s, 0.4 m a
// step, walks it every few steps).
constexpr btScalar NearRoom = 1.0f;

// The pile's box tree calls this for each child whose box meets the box around the other shape.
struct RestPileAlgorithm::NearLeaves : btDbvt::ICollide {
    // Must be set before the walk, as Process writes through it unchecked. The leaf's box is
    // copied with its index, so later steps can test it without touching the tree.
    std::vector<Near>* out = nullptr;
    void Process(const btDbvtNode* leaf) override { out->push_back({leaf->dataAsInt, leaf->volume}); }
};

// `pileSecond` is fixed for the algorithm's life: processCollision uses it to tell which of its
// two wrappers is the pile, so the pair must keep coming in the order it had here.
RestPileAlgorithm::RestPileAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                     const btCollisionObjectWrapper* body0,
                                     const btCollisionObjectWrapper* body1, bool pileSecond)
    : btActivatingCollisionAlgorithm(ci, body0, body1), _sharedManifold(ci.m_manifold),
      _pileSecond(pileSecond) {
    const btCollisionObjectWrapper* pileW = pileSecond ? body1 : body0;
    const btCollisionObjectWrapper* otherW = pileSecond ? body0 : body1;
    // Starting from the current revision keeps the first step from taking the pile as changed.
    _revision = static_cast<const btCompoundShape*>(pileW->getCollisionShape())->getUpdateRevision();
    // One side without contact response is enough to make this a trigger pair. It is decided once,
    // here, and Touch reads it for each child it makes.
    _triggerSphere = otherW->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE &&
                     (!pileW->getCollisionObject()->hasContactResponse() ||
                      !otherW->getCollisionObject()->hasContactResponse());
}

RestPileAlgorithm::~RestPileAlgorithm() {
    DropAll();
}

// A child holds either a manifold or an algorithm, since Touch stores none with neither, so the
// one that is set tells how to release it. The caller must also take the entry out of `_children`,
// or it would be released twice.
void RestPileAlgorithm::Free(const Child& child) {
    if (child.manifold) {
        m_dispatcher->releaseManifold(child.manifold);
        return;
    }
    // The algorithm was built in memory the dispatcher handed out, so it is destroyed by hand and
    // its block given back, not deleted.
    child.algorithm->~btCollisionAlgorithm();
    m_dispatcher->freeCollisionAlgorithm(child.algorithm);
}

void RestPileAlgorithm::DropAll() {
    for (const Child& c : _children)
        Free(c);
    _children.clear();
}

// Manifolds this class took itself are listed directly; the others belong to the child algorithms,
// which add their own.
void RestPileAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    for (const Child& c : _children) {
        if (c.manifold)
            manifolds.push_back(c.manifold);
        else
            c.algorithm->getAllContactManifolds(manifolds);
    }
}

void RestPileAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                         const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                                         btManifoldResult* result) {
    const btCollisionObjectWrapper* pileW = _pileSecond ? body1 : body0;
    const btCollisionObjectWrapper* otherW = _pileSecond ? body0 : body1;
    const auto* pile = static_cast<const btCompoundShape*>(pileW->getCollisionShape());
    // tiles joined or left the pile: child indices name other tiles now
    if (pile->getUpdateRevision() != _revision) {
        // This has to come before anything reads a stored index: a kept contact could otherwise be
        // credited to a different tile, or an index could lie past the end of the pile.
        DropAll();
        // Forces a new tree walk below, even if the other shape has not moved.
        _nearKnown = false;
        _revision = pile->getUpdateRevision();
    }
    if (pile->getNumChildShapes() == 0)
        return;

    // last step's contacts measured again at the poses of this one (a trigger sphere's answer is made
    // afresh for every child it still meets, and the others are dropped below: nothing to measure)
    for (const Child& c : _children) {
        if (c.manifold)
            continue;
        // The list is reused between children and steps to spare allocations, so it is emptied
        // before each child adds to it.
        _manifolds.resize(0);
        c.algorithm->getAllContactManifolds(_manifolds);
        for (int m = 0; m < _manifolds.size(); ++m) {
            if (_manifolds[m]->getNumContacts()) {
                // refreshContactPoints works on whichever manifold the result holds. It is cleared
                // again afterwards so that no child algorithm finds another child's manifold
                // there.
                result->setPersistentManifold(_manifolds[m]);
                result->refreshContactPoints();
                result->setPersistentManifold(nullptr);
            }
        }
    }
    _manifolds.resize(0);

    // the children whose boxes meet the other shape's
    btVector3 otherMin, otherMax;
    // The other shape's box is needed twice: in world axes here, for the exact tests against each
    // child, and in the pile's own axes below, where the tree's boxes live.
    otherW->getCollisionShape()->getAabb(otherW->getWorldTransform(), otherMin, otherMax);
    btVector3 localMin, localMax;
    const btTransform otherInPile = pileW->getWorldTransform().inverse() * otherW->getWorldTransform();
    otherW->getCollisionShape()->getAabb(otherInPile, localMin, localMax);
    // Widens the search by the distance within which the caller wants closest points, so near
    // misses are found as well as overlaps.
    const btScalar reach = result->m_closestPointDistanceThreshold;
    localMin -= btVector3(reach, reach, reach);
    localMax += btVector3(reach, reach, reach);
    const ATTRIBUTE_ALIGNED16(btDbvtVolume) bounds = btDbvtVolume::FromMM(localMin, localMax);
    // Example on one axis: a box from 0 to 2 is stored with room as -1 to 3. Moves of 0.4 a step
    // give 0.4 to 2.4, then 0.8 to 2.8, both inside; the third, 1.2 to 3.2, sticks out and the
    // tree is walked again.
    if (!_nearKnown || !_nearBox.Contain(bounds)) {
        const btVector3 room(NearRoom, NearRoom, NearRoom);
        _nearBox = btDbvtVolume::FromMM(localMin - room, localMax + room);
        _near.clear();
        NearLeaves near;
        near.out = &_near;
        const btDbvt* tree = pile->getDynamicAabbTree();
        tree->collideTVNoStackAlloc(tree->m_root, _nearBox, _stack, near);
        _nearKnown = true;
    }
    // a leaf meets the box exactly when the tree's walk would reach it (its ancestors' boxes hold it)
    for (const Near& n : _near)
        if (Intersect(n.volume, bounds))
            Touch(*pile, n.index, pileW, otherW, otherMin, otherMax, info, result);

    // children the other shape has left: their algorithms (and contacts) go
    for (size_t i = 0; i < _children.size();) {
        // Each child is tested at its present world box, including those not touched this step.
        // The index stays put after an erase because the next child slides into the slot, and
        // erasing in place keeps the order that Touch's binary search relies on.
        const Child& c = _children[i];
        btVector3 childMin, childMax;
        pile->getChildShape(c.index)->getAabb(pileW->getWorldTransform() * pile->getChildTransform(c.index),
                                              childMin, childMax);
        if (TestAabbAgainstAabb2(childMin, childMax, otherMin, otherMax)) {
            ++i;
            continue;
        }
        Free(c);
        _children.erase(_children.begin() + std::ptrdiff_t(i));
    }
}

// Generates the contacts of one child, making its entry the first time the boxes meet. The
// pile-space test that led here is looser when the pile is turned, so the boxes are compared again
// in world axes.
void RestPileAlgorithm::Touch(const btCompoundShape& pile, int index, const btCollisionObjectWrapper* pileW,
                              const btCollisionObjectWrapper* otherW, const btVector3& otherMin,
                              const btVector3& otherMax, const btDispatcherInfo& info,
                              btManifoldResult* result) {
    const btCollisionShape* childShape = pile.getChildShape(index);
    const btTransform childWorld = pileW->getWorldTransform() * pile.getChildTransform(index);
    btVector3 childMin, childMax;
    childShape->getAabb(childWorld, childMin, childMax);
    const btScalar reach = result->m_closestPointDistanceThreshold;
    childMin -= btVector3(reach, reach, reach);
    childMax += btVector3(reach, reach, reach);
    // Bullet's global filter for compound children: when it is set and refuses the pair, the child
    // is left out.
    if (gCompoundChildShapePairCallback &&
        !gCompoundChildShapePairCallback(otherW->getCollisionShape(), childShape))
        return;
    if (!TestAabbAgainstAabb2(childMin, childMax, otherMin, otherMax))
        return;
    btCollisionObjectWrapper childW(pileW, childShape, pileW->getCollisionObject(), childWorld, -1, index);
    // Finds the child's place by binary search. With children 3, 7 and 12 kept, index 9 lands on
    // 12, which does not match, so the new entry goes in before it and the order holds.
    auto at = std::lower_bound(_children.begin(), _children.end(), index,
                               [](const Child& c, int i) { return c.index < i; });
    if (at == _children.end() || at->index != index) {
        Child made{index};
        // The direct sphere test needs a manifold of its own, so a pair that was given a shared
        // one uses a Bullet algorithm instead, as do children that are not hulls or have no
        // target.
        if (_triggerSphere && !_sharedManifold && childShape->getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE &&
            TriggerSphereHullAlgorithm::HasTarget(&childW))
            made.manifold =
                m_dispatcher->getNewManifold(otherW->getCollisionObject(), pileW->getCollisionObject());
        else
            made.algorithm =
                m_dispatcher->findAlgorithm(&childW, otherW, _sharedManifold, BT_CONTACT_POINT_ALGORITHMS);
        // Nothing is stored when neither was obtained, which keeps the rule Free and
        // getAllContactManifolds rely on.
        if (!made.algorithm && !made.manifold)
            return;
        at = _children.insert(at, made);
    }
    const Child child = *at;
    // the result sees the child in the pile's place while it answers
    const bool pileIsBody0 = result->getBody0Internal() == pileW->getCollisionObject();
    // The result may hold the pile on either side, so the side was found by comparing collision
    // objects. The old wrapper is put back at the end because `childW` is a local and would leave
    // a dangling pointer.
    const btCollisionObjectWrapper* saved = pileIsBody0 ? result->getBody0Wrap() : result->getBody1Wrap();
    if (pileIsBody0) {
        result->setBody0Wrap(&childW);
        // Contacts added from here on carry the child index, by which the single collider within
        // the pile can be told.
        result->setShapeIdentifiersA(-1, index);
    } else {
        result->setBody1Wrap(&childW);
        result->setShapeIdentifiersB(-1, index);
    }
    if (child.manifold)
        TriggerSphereHullAlgorithm::Answer(child.manifold, otherW, &childW, result);
    else
        child.algorithm->processCollision(&childW, otherW, info, result);
    if (pileIsBody0)
        result->setBody0Wrap(saved);
    else
        result->setBody1Wrap(saved);
}

// `fallback` must be set before the first pair is made, as it is used unchecked. `m_swapped` says
// which side is the compound and is passed on as `pileSecond`.
btCollisionAlgorithm*
RestPileAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                        const btCollisionObjectWrapper* body0,
                                                        const btCollisionObjectWrapper* body1) {
    const btCollisionObjectWrapper* pile = m_swapped ? body1 : body0;
    const btCollisionObjectWrapper* other = m_swapped ? body0 : body1;
    if (!IsRestPile(pile) || other->getCollisionShape()->isCompound())
        return fallback->CreateCollisionAlgorithm(ci, body0, body1);
    // not from the dispatcher's pool: its blocks are sized for Bullet's own algorithms
    void* mem = btAlignedAlloc(sizeof(RestPileAlgorithm), 16);
    // Bullet's dispatcher releases a block from outside its pool with btAlignedFree, which matches
    // this allocation.
    return new (mem) RestPileAlgorithm(ci, body0, body1, m_swapped);
}

} // namespace engine::physics

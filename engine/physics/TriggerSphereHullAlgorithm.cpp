/*
 * Finds the contact between a sphere and a hull with one distance query, for pairs in which at
 * least one side is a trigger. The create function chooses when Bullet sets up a pair, and hands
 * what it cannot answer to the fallback. From then on processCollision sorts the two bodies into
 * sphere and hull, and Answer refills the manifold with at most one point. The target is looked up
 * again on each call, so no pointer to it is kept.
 */
#include "engine/physics/TriggerSphereHullAlgorithm.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ProxyInfo.h"
#include "engine/physics/SweepTarget.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <btBulletDynamicsCommon.h>

namespace engine::physics {

namespace {

// The hull's exact target, when the wrapped shape is the one our collider made.
const SweepTarget* HullTarget(const btCollisionObjectWrapper* w) {
    // The cast is unchecked: a user pointer that is not null must point to a ProxyInfo.
    auto* info = static_cast<const ProxyInfo*>(w->getCollisionObject()->getUserPointer());
    if (!info)
        return nullptr;
    const Collider* c = info->ColliderAt(w->m_index);
    // An index alone could name a collider whose shape is not the one being tested, and its target
    // would then describe other geometry.
    if (!c || c->Shape() != w->getCollisionShape())
        return nullptr;
    const SweepTarget* t = c->Target();
    return t && t->GetKind() == SweepTarget::Kind::Polyhedron ? t : nullptr;
}

bool IsTrigger(const btCollisionObjectWrapper* w) {
    return !w->getCollisionObject()->hasContactResponse();
}

} // namespace

// Uses the manifold Bullet passes in, or takes one from the dispatcher and remembers to give it
// back.
TriggerSphereHullAlgorithm::TriggerSphereHullAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* sphere,
                                                       const btCollisionObjectWrapper* hull, bool sphereFirst)
    : btActivatingCollisionAlgorithm(ci, sphere, hull), _manifold(ci.m_manifold), _sphereFirst(sphereFirst) {
    if (!_manifold) {
        _manifold = m_dispatcher->getNewManifold(sphere->getCollisionObject(), hull->getCollisionObject());
        _ownManifold = true;
    }
}

TriggerSphereHullAlgorithm::~TriggerSphereHullAlgorithm() {
    if (_ownManifold && _manifold)
        m_dispatcher->releaseManifold(_manifold);
}

// Reports only a manifold taken here; a shared one is left to its owner, or it could be listed
// twice.
void TriggerSphereHullAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (_manifold && _ownManifold)
        manifolds.push_back(_manifold);
}

void TriggerSphereHullAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                                  const btCollisionObjectWrapper* body1,
                                                  const btDispatcherInfo&, btManifoldResult* result) {
    if (_manifold)
        Answer(_manifold, _sphereFirst ? body0 : body1, _sphereFirst ? body1 : body0, result);
}

bool TriggerSphereHullAlgorithm::HasTarget(const btCollisionObjectWrapper* hull) {
    return HullTarget(hull) != nullptr;
}

void TriggerSphereHullAlgorithm::Answer(btPersistentManifold* manifold,
                                        const btCollisionObjectWrapper* sphereW,
                                        const btCollisionObjectWrapper* hullW, btManifoldResult* result) {
    result->setPersistentManifold(manifold);
    manifold->clearManifold(); // one fresh point a step: the trigger only asks whether it touches
    const SweepTarget* target = HullTarget(hullW);
    if (!target)
        return;
    auto* sphere = static_cast<const btSphereShape*>(sphereW->getCollisionShape());
    const btTransform& hullFrame = hullW->getWorldTransform();
    btVector3 centre = sphereW->getWorldTransform().getOrigin();
    // The query runs in the hull's own frame; the transform is rigid, so distances stay the same.
    Vec3 local = FromBt(hullFrame.invXform(centre));
    Vec3 localNormal;
    float radius = float(sphere->getRadius());
    const float threshold = float(manifold->getContactBreakingThreshold());
    // Distance is measured from the centre, so the limit passed in grows by the radius, which is
    // then taken off the result. With radius 0.5 and threshold 0.02, a centre 0.51 from the hull
    // gives 0.01 and a contact; one at 0.6 gives 0.1 and none.
    float distance = target->Distance(local, localNormal, threshold + radius) - radius;
    if (distance > threshold)
        return;
    btVector3 n = hullFrame.getBasis() * ToBt(localNormal); // from the hull toward the sphere
    btVector3 onSphere = centre - n * btScalar(radius);
    // A negative distance moves this point back toward the centre, past the sphere's surface
    // point.
    btVector3 onHull = onSphere - n * btScalar(distance);
    // Bullet wants the normal and the point on the result's second body
    if (result->getBody1Internal() == hullW->getCollisionObject())
        result->addContactPoint(n, onHull, btScalar(distance));
    else
        result->addContactPoint(-n, onSphere, btScalar(distance));
}

btCollisionAlgorithm*
TriggerSphereHullAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                 const btCollisionObjectWrapper* body0,
                                                                 const btCollisionObjectWrapper* body1) {
    bool sphereFirst = !m_swapped;
    const btCollisionObjectWrapper* hull = sphereFirst ? body1 : body0;
    if ((IsTrigger(body0) || IsTrigger(body1)) && HullTarget(hull)) {
        // The dispatcher owns this memory, so the object is built in place rather than with plain
        // new.
        void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerSphereHullAlgorithm));
        return new (mem) TriggerSphereHullAlgorithm(ci, sphereFirst ? body0 : body1, hull, sphereFirst);
    }
    return fallback->CreateCollisionAlgorithm(ci, body0, body1);
}

} // namespace engine::physics

#include "engine/physics/StillPairAlgorithm.h"

#include "engine/physics/ProxyInfo.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <btBulletDynamicsCommon.h>

namespace engine::physics {

namespace {

// The twelve numbers of a pose; a vector's fourth lane is padding Bullet may leave unset, so it does not
// count (comparing whole objects byte by byte would see a moved pair in a pose that stood still).
bool Same(const btTransform& a, const btTransform& b) {
    auto same = [](const btVector3& u, const btVector3& v) {
        return u.x() == v.x() && u.y() == v.y() && u.z() == v.z();
    };
    const btMatrix3x3 &p = a.getBasis(), &q = b.getBasis();
    return same(a.getOrigin(), b.getOrigin()) && same(p[0], q[0]) && same(p[1], q[1]) && same(p[2], q[2]);
}

int Revision(const btCollisionObjectWrapper* w) {
    const btCollisionShape* shape = w->getCollisionShape();
    return shape->isCompound() ? static_cast<const btCompoundShape*>(shape)->getUpdateRevision() : 0;
}

bool IsRestPile(const btCollisionObjectWrapper* w) {
    auto* info = static_cast<const ProxyInfo*>(w->getCollisionObject()->getUserPointer());
    return info && info->restPile && w->getCollisionShape()->isCompound();
}

} // namespace

StillPairAlgorithm::StillPairAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                       btCollisionAlgorithm* inner)
    : btCollisionAlgorithm(ci), _inner(inner) {}

StillPairAlgorithm::~StillPairAlgorithm() {
    _inner->~btCollisionAlgorithm();
    m_dispatcher->freeCollisionAlgorithm(_inner);
}

void StillPairAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                          const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                                          btManifoldResult* result) {
    const btTransform& t0 = body0->getWorldTransform();
    const btTransform& t1 = body1->getWorldTransform();
    const int r0 = Revision(body0), r1 = Revision(body1);
    if (_seen && Same(t0, _last0) && Same(t1, _last1) && r0 == _revision0 && r1 == _revision1)
        return; // the manifolds still hold last step's answer, measured at these very poses
    _inner->processCollision(body0, body1, info, result);
    _seen = true;
    _last0 = t0;
    _last1 = t1;
    _revision0 = r0;
    _revision1 = r1;
}

btScalar StillPairAlgorithm::calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1,
                                                   const btDispatcherInfo& info, btManifoldResult* result) {
    return _inner->calculateTimeOfImpact(body0, body1, info, result);
}

void StillPairAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    _inner->getAllContactManifolds(manifolds);
}

btCollisionAlgorithm*
StillPairAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                         const btCollisionObjectWrapper* body0,
                                                         const btCollisionObjectWrapper* body1) {
    btCollisionAlgorithm* inner = fallback->CreateCollisionAlgorithm(ci, body0, body1);
    bool trigger = !body0->getCollisionObject()->hasContactResponse() ||
                   !body1->getCollisionObject()->hasContactResponse();
    if (!trigger || !inner)
        return inner;
    if (compound && !(IsRestPile(body0) && !body1->getCollisionShape()->isCompound()) &&
        !(IsRestPile(body1) && !body0->getCollisionShape()->isCompound()))
        return inner; // a body's compound: a child may move inside it while the body stands still
    // not from the dispatcher's pool (its blocks are sized for Bullet's own algorithms); the dispatcher
    // frees what is not from its pool with btAlignedFree
    void* mem = btAlignedAlloc(sizeof(StillPairAlgorithm), 16);
    return new (mem) StillPairAlgorithm(ci, inner);
}

} // namespace engine::physics

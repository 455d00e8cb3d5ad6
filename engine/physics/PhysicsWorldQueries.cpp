// PhysicsWorld: ray casts, sphere casts and overlaps. Bullet's broadphase finds the candidates along the
// swept box; each candidate collider answers exactly with its SweepTarget (meshes through Bullet).
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ProxyInfo.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine::physics {

struct PhysicsWorld::QueryArgs {
    Vec3 origin{0};
    Vec3 dir{0};
    float maxDistance = 0;
    float radius = 0;
    uint32_t mask = AllLayers;
    bool triggers = true;
    const Rigidbody* ignoreBody = nullptr;
    bool wheel = false; // one of a car's wheel rays in the step's wheel pass: may share the car's candidates
    const WheelCollider* wheelKey = nullptr; // the wheel casting it: may keep the rest piles' tiles near it
};

namespace {

constexpr float MaxQueryDistance = 1e6f;
constexpr float GrazeSkin = 1e-3f;

struct Candidates : btBroadphaseRayCallback {
    std::vector<btCollisionObject*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        out->push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

struct AabbCandidates : btBroadphaseAabbCallback {
    std::vector<btCollisionObject*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        out->push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// The world frame of a body's solid collider: `child` is its index in the body's colliders, which is its
// index in the body's compound (colliders of one hull share its shape, so the shape does not tell them
// apart).
btTransform FrameOf(const btCollisionObject& object, int child) {
    const btTransform& t = object.getWorldTransform();
    const btCollisionShape* shape = object.getCollisionShape();
    if (child >= 0 && shape->isCompound()) {
        auto* compound = static_cast<const btCompoundShape*>(shape);
        if (child < compound->getNumChildShapes())
            return t * compound->getChildTransform(child);
    }
    return t;
}

struct LeafIndices : btDbvt::ICollide {
    std::vector<int>* out = nullptr;
    void Process(const btDbvtNode* leaf) override { out->push_back(leaf->dataAsInt); }
};

// Colliders a Bullet collision object stands for, with their world frames. For a rest pile only the
// children whose boxes the query's box (or swept box) touches are visited.
struct RayShape {
    btVector3 from, to, inverse;
    unsigned signs[3]{};
    btScalar lambda = 0;
    btVector3 extent;
};

template <class F>
void ForEachCollider(const btCollisionObject* object, const btVector3& boxMin, const btVector3& boxMax, F&& f,
                     const RayShape* ray = nullptr) {
    auto* info = static_cast<const ProxyInfo*>(object->getUserPointer());
    if (!info)
        return;
    if (info->restPile) {
        auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
        const btDbvt* tree = compound->getDynamicAabbTree();
        if (!tree || !tree->m_root)
            return;
        static thread_local std::vector<int> leaves; // queries never nest inside this walk
        leaves.clear();
        LeafIndices policy;
        policy.out = &leaves;
        if (ray) {
            static thread_local btAlignedObjectArray<const btDbvtNode*> stack;
            unsigned signs[3] = {ray->signs[0], ray->signs[1], ray->signs[2]};
            tree->rayTestInternal(tree->m_root, ray->from, ray->to, ray->inverse, signs, ray->lambda,
                                  -ray->extent, ray->extent, stack, policy);
        } else {
            tree->collideTV(tree->m_root, btDbvtVolume::FromMM(boxMin, boxMax), policy);
        }
        for (int i : leaves)
            if (i >= 0 && i < int(info->children.size()))
                f(*info->children[i], compound->getChildTransform(i));
        return;
    }
    if (info->collider)
        f(*info->collider, object->getWorldTransform());
    else
        for (size_t i = 0; i < info->children.size(); ++i)
            f(*info->children[i], FrameOf(*object, int(i)));
}

} // namespace

void PhysicsWorld::Query(const QueryArgs& args, const std::function<bool(const RaycastHit&)>& onHit) {
    Sync();
    Vec3 dir = math::Normalize(args.dir);
    float maxDistance = std::min(args.maxDistance, MaxQueryDistance);
    if (!(maxDistance >= 0) || (dir == Vec3(0) && maxDistance > 0) || !(args.radius >= 0))
        return;
    btVector3 from = ToBt(args.origin);
    btVector3 to = ToBt(args.origin + dir * maxDistance);

    std::vector<btCollisionObject*> candidates;
    candidates.swap(_queryScratch); // reuse the buffer; nested queries from callbacks get their own
    candidates.clear();
    Candidates cb;
    cb.out = &candidates;
    btVector3 d = ToBt(dir);
    for (int i = 0; i < 3; ++i)
        cb.m_rayDirectionInverse[i] = d[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / d[i];
    cb.m_signs[0] = cb.m_rayDirectionInverse[0] < 0;
    cb.m_signs[1] = cb.m_rayDirectionInverse[1] < 0;
    cb.m_signs[2] = cb.m_rayDirectionInverse[2] < 0;
    // boxes that end exactly at the maximum distance must still be visited: pad the broadphase a little
    const float pad = 1e-3f;
    cb.m_lambda_max = maxDistance + pad;
    btVector3 extent(args.radius + pad, args.radius + pad, args.radius + pad);
    btVector3 paddedTo = ToBt(args.origin + dir * (maxDistance + pad));

    // the swept box, for the children of rest piles
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);
    lo -= extent;
    hi += extent;
    const std::vector<btCollisionObject*>* list = &candidates;
    if (args.wheel && _wheelPass && args.ignoreBody) {
        // A car's wheels look down from under one body: one broadphase look around the body serves
        // all of them. Each candidate is still tested exactly along each wheel's own ray.
        btVector3 rayLo = from, rayHi = from;
        rayLo.setMin(paddedTo);
        rayHi.setMax(paddedTo);
        rayLo -= extent;
        rayHi += extent;
        btVector3 shareLo = ToBt(_wheelShare.lo), shareHi = ToBt(_wheelShare.hi);
        auto inside = [&] {
            return _wheelShare.body == args.ignoreBody && rayLo.x() >= shareLo.x() &&
                   rayLo.y() >= shareLo.y() && rayLo.z() >= shareLo.z() && rayHi.x() <= shareHi.x() &&
                   rayHi.y() <= shareHi.y() && rayHi.z() <= shareHi.z();
        };
        if (!inside() && args.ignoreBody->Body()) {
            const btCollisionObject* own = args.ignoreBody->Body();
            own->getCollisionShape()->getAabb(own->getWorldTransform(), shareLo, shareHi);
            // the rays point down from the body: reach below it, barely beside or above it
            const btVector3 margin(0.25f, 0.25f, 0.25f);
            shareLo -= margin + btVector3(0, maxDistance, 0);
            shareHi += margin;
            shareLo.setMin(rayLo);
            shareHi.setMax(rayHi);
            _wheelShare.body = args.ignoreBody;
            _wheelShare.lo = FromBt(shareLo);
            _wheelShare.hi = FromBt(shareHi);
            shareLo = ToBt(_wheelShare.lo); // the box kept is the one tested against
            shareHi = ToBt(_wheelShare.hi);
            _wheelShare.candidates.clear();
            AabbCandidates box;
            box.out = &_wheelShare.candidates;
            _broadphase->aabbTest(shareLo, shareHi, box);
        }
        if (inside())
            list = &_wheelShare.candidates;
    }
    if (list == &candidates)
        _broadphase->rayTest(from, paddedTo, cb, -extent, extent);
    RayShape ray{from,
                 paddedTo,
                 cb.m_rayDirectionInverse,
                 {cb.m_signs[0], cb.m_signs[1], cb.m_signs[2]},
                 cb.m_lambda_max,
                 extent};
    bool stop = false;
    btCollisionObject* object = nullptr; // the candidate being looked into
    auto visit = [&](Collider& c, const btTransform& frame) {
        if (stop || !c._placed)
            return;
        if (args.ignoreBody && c._body == args.ignoreBody)
            return;
        if (!args.triggers && c._isTrigger)
            return;
        if (!((args.mask >> c.GetGameObject().Layer()) & 1u))
            return;
        if (c._target) {
            btTransform inv = frame.inverse();
            Vec3 o = FromBt(inv * from);
            Vec3 u = FromBt(inv.getBasis() * d);
            if (c._target->Overlaps(o, args.radius))
                return; // contains the origin, or the sphere already overlaps it at its start
            auto hit = c._target->Sweep(o, u, maxDistance, args.radius);
            if (!hit &&
                args.radius > 0) // a sphere passing within a millimetre touches, as in Bullet's sweeps
                hit = c._target->Sweep(o, u, maxDistance, args.radius + GrazeSkin);
            if (!hit)
                return;
            RaycastHit h;
            h.distance = hit->distance;
            h.normal = math::Normalize(FromBt(frame.getBasis() * ToBt(hit->normal)));
            h.point = args.origin + dir * hit->distance - h.normal * args.radius;
            h.collider = &c;
            stop = !onHit(h);
            return;
        }
        // meshes: Bullet's own tests; a hit at the very start is an overlap there
        btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
        // both of Bullet's closest-hit results carry the same three fields
        auto deliver = [&](const auto& result) {
            if (!result.hasHit() || result.m_closestHitFraction <= 1e-6f)
                return;
            RaycastHit h;
            h.distance = float(result.m_closestHitFraction) * maxDistance;
            h.normal = math::Normalize(FromBt(result.m_hitNormalWorld));
            h.point = FromBt(result.m_hitPointWorld);
            h.collider = &c;
            stop = !onHit(h);
        };
        if (args.radius <= 0) {
            btCollisionWorld::ClosestRayResultCallback result(from, to);
            btCollisionWorld::rayTestSingle(fromT, toT, object, c.Shape(), frame, result);
            deliver(result);
        } else {
            btSphereShape sphere(args.radius);
            btCollisionWorld::ClosestConvexResultCallback result(from, to);
            btCollisionWorld::objectQuerySingle(&sphere, fromT, toT, object, c.Shape(), frame, result, 0);
            deliver(result);
        }
    };
    for (btCollisionObject* candidate : *list) {
        object = candidate;
        // a pile holds colliders of one layer and kind: one look decides for all of them
        auto* info = static_cast<const ProxyInfo*>(object->getUserPointer());
        if (info && info->restPile &&
            ((!args.triggers && info->isTrigger) || !((args.mask >> unsigned(info->layer)) & 1u)))
            continue;
        // an object of the ignored body (a car's own body and triggers under its wheel rays), or a
        // trigger's own object when triggers are ignored: none of its colliders could answer
        if (info && !info->restPile &&
            ((args.ignoreBody && info->body == args.ignoreBody) || (!args.triggers && info->isTrigger)))
            continue;
        if (args.wheelKey && _wheelPass && info && info->restPile) {
            // the pile's tiles near this wheel, kept from earlier steps; each is tested along the ray as
            // the pile's tree would (the same box test, in the tree's order)
            auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
            btVector3 rayLo = from, rayHi = from;
            rayLo.setMin(paddedTo);
            rayHi.setMax(paddedTo);
            for (const WheelNearTile& t :
                 NearTiles(*args.wheelKey, *object, rayLo - extent, rayHi + extent)) {
                btVector3 bounds[2] = {ToBt(t.lo) - extent, ToBt(t.hi) + extent};
                btScalar tmin = 1;
                if (!stop && t.index < int(info->children.size()) &&
                    btRayAabb2(ray.from, ray.inverse, ray.signs, bounds, tmin, 0, ray.lambda))
                    visit(*info->children[size_t(t.index)], compound->getChildTransform(t.index));
            }
        } else {
            ForEachCollider(object, lo, hi, visit, &ray);
        }
        if (stop)
            break;
    }
    candidates.swap(_queryScratch);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                uint32_t layerMask, QueryTriggers triggers) {
    return SphereCast(origin, 0, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggers triggers) {
    return SphereCastAll(origin, 0, direction, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                                   float maxDistance, uint32_t layerMask,
                                                   QueryTriggers triggers) {
    return ClosestHit(
        {origin, direction, maxDistance, radius, layerMask, triggers == QueryTriggers::Collide});
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                                    float maxDistance, uint32_t layerMask,
                                                    QueryTriggers triggers) {
    QueryArgs args{origin, direction, maxDistance, radius, layerMask, triggers == QueryTriggers::Collide};
    std::vector<RaycastHit> hits;
    Query(args, [&](const RaycastHit& h) {
        hits.push_back(h);
        return true;
    });
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit> PhysicsWorld::WheelRay(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 uint32_t layerMask, const Rigidbody* ignoreBody,
                                                 const WheelCollider* wheel) {
    return ClosestHit({origin, direction, maxDistance, 0, layerMask, false, ignoreBody, true, wheel});
}

// How far a wheel may travel before a pile's tree is walked again for it.
constexpr float WheelNearRoom = 0.5f;

const std::vector<PhysicsWorld::WheelNearTile>& PhysicsWorld::NearTiles(const WheelCollider& wheel,
                                                                        const btCollisionObject& pile,
                                                                        const btVector3& lo,
                                                                        const btVector3& hi) {
    std::vector<WheelNear>& kept = _wheelNear[&wheel];
    auto* compound = static_cast<const btCompoundShape*>(pile.getCollisionShape());
    auto it = std::find_if(kept.begin(), kept.end(), [&](const WheelNear& n) { return n.pile == &pile; });
    if (it == kept.end()) {
        if (kept.size() >= 4) // the piles of the cells a wheel crossed lately
            kept.erase(kept.begin());
        kept.emplace_back();
        kept.back().pile = &pile;
        it = kept.end() - 1;
    }
    WheelNear& near = *it;
    const bool inside = lo.x() >= near.lo.x && lo.y() >= near.lo.y && lo.z() >= near.lo.z &&
                        hi.x() <= near.hi.x && hi.y() <= near.hi.y && hi.z() <= near.hi.z;
    if (near.revision != compound->getUpdateRevision() || !inside) {
        // the tiles whose boxes meet a box around the ray with room to move: the ray's own tiles
        // among them are the ones the tree would give it, in the same order
        const btVector3 room(WheelNearRoom, WheelNearRoom, WheelNearRoom);
        near.lo = FromBt(lo - room);
        near.hi = FromBt(hi + room);
        near.revision = compound->getUpdateRevision();
        near.tiles.clear();
        if (const btDbvt* tree = compound->getDynamicAabbTree()) {
            struct Leaves : btDbvt::ICollide {
                std::vector<WheelNearTile>* out = nullptr;
                void Process(const btDbvtNode* leaf) override {
                    out->push_back(
                        {leaf->dataAsInt, FromBt(leaf->volume.Mins()), FromBt(leaf->volume.Maxs())});
                }
            } leaves;
            leaves.out = &near.tiles;
            static thread_local btAlignedObjectArray<const btDbvtNode*> stack;
            tree->collideTVNoStackAlloc(tree->m_root, btDbvtVolume::FromMM(ToBt(near.lo), ToBt(near.hi)),
                                        stack, leaves);
        }
    }
    return near.tiles;
}

std::optional<RaycastHit> PhysicsWorld::ClosestHit(const QueryArgs& args) {
    std::optional<RaycastHit> best;
    Query(args, [&](const RaycastHit& h) {
        if (!best || h.distance < best->distance)
            best = h;
        return true;
    });
    return best;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                                   QueryTriggers triggers) {
    Sync();
    std::vector<Collider*> found;
    if (!(radius >= 0))
        return found;
    std::vector<btCollisionObject*> candidates;
    AabbCandidates cb;
    cb.out = &candidates;
    btVector3 c = ToBt(center), e(radius, radius, radius);
    _broadphase->aabbTest(c - e, c + e, cb);
    for (btCollisionObject* object : candidates) {
        ForEachCollider(object, c - e, c + e, [&](Collider& col, const btTransform& frame) {
            if (!col._placed || (triggers == QueryTriggers::Ignore && col._isTrigger))
                return;
            if (!((layerMask >> col.GetGameObject().Layer()) & 1u))
                return;
            if (col._target) {
                if (col._target->Overlaps(FromBt(frame.inverse() * c), radius))
                    found.push_back(&col);
                return;
            }
            btSphereShape sphere(radius);
            btCollisionObject probe;
            probe.setCollisionShape(&sphere);
            probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), c));
            struct Any : btCollisionWorld::ContactResultCallback {
                bool hit = false;
                btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper*, int, int,
                                         const btCollisionObjectWrapper*, int, int) override {
                    if (p.getDistance() < 0)
                        hit = true;
                    return 0;
                }
            } any;
            _dynamics->contactPairTest(&probe, object, any);
            if (any.hit)
                found.push_back(&col);
        });
    }
    return found;
}

} // namespace engine::physics

#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsReport.h"
#include "engine/physics/ProxyInfo.h"
#include "engine/physics/RestPileAlgorithm.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/StillPairAlgorithm.h"
#include "engine/physics/TriggerSphereHullAlgorithm.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {

// Which collision objects may pair up: the layer matrix, then the kinds of the two sides.
struct LayerFilter : btOverlapFilterCallback {
    const LayerMatrix* layers = nullptr;

    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        auto* a = static_cast<ProxyInfo*>(o0->getUserPointer());
        auto* b = static_cast<ProxyInfo*>(o1->getUserPointer());
        if (!a || !b) // objects that are not ours keep Bullet's own group rule
            return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) &&
                   (p1->m_collisionFilterGroup & p0->m_collisionFilterMask);
        if (a->body && a->body == b->body)
            return false;
        int la = a->layer >= 0 ? a->layer : a->object->Layer();
        int lb = b->layer >= 0 ? b->layer : b->object->Layer();
        if (!layers->Collide(la, lb))
            return false;
        if (a->isTrigger || b->isTrigger) // two static colliders never report
            return a->body || b->body || a->restPile || b->restPile;
        if (!a->HasSolid() || !b->HasSolid())
            return false;
        return (a->body && a->body->IsDynamic()) || (b->body && b->body->IsDynamic());
    }
};

// Bullet's world, except that the rest piles' boxes are not refreshed: the trigger piles stay awake, so
// every pair with them is tested every step, but a pile's box changes only when a body joins or leaves
// it, which refreshes it there.
struct DynamicsWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    int refreshed = 0;
    void updateAabbs() override {
        refreshed = 0;
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* o = m_collisionObjects[i];
            if (!m_forceUpdateAllAabbs && !o->isActive())
                continue;
            auto* info = static_cast<const ProxyInfo*>(o->getUserPointer());
            if (info && info->restPile)
                continue;
            updateSingleAabb(o);
            ++refreshed;
        }
    }
};

// Colliders' friction and bounciness combine by their average (Bullet multiplies by default).
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

template <class T>
void EraseValue(std::vector<T*>& v, T* value) {
    v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

} // namespace

struct PhysicsWorld::RestPile {
    btCompoundShape shape{true};
    btCollisionObject object;
    ProxyInfo info;                 // info.children: the lent colliders, by child index
    std::vector<Rigidbody*> bodies; // by child index
    bool inWorld = false;
};

PhysicsWorld::PhysicsWorld(FrameLoop& loop, Time& time, scene::World& world)
    : _loop(loop), _time(time), _scene(world) {
    // Bullet's default pools hold 4096 contact manifolds and algorithms, 4 MiB written through at start;
    // an arena has a few dozen pairs touching at once, and pairs past the pool are allocated one by one
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 256;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    _config = std::make_unique<btDefaultCollisionConfiguration>(pools);
    _dispatcher = std::make_unique<btCollisionDispatcher>(_config.get());
    RegisterTriggerAlgorithms();
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _dynamics =
        std::make_unique<DynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(), _config.get());
    _dynamics->setGravity(ToBt(_gravity));
    // resting objects (the arena's idle tiles) keep their boxes: only moved objects refresh theirs
    _dynamics->setForceUpdateAllAabbs(false);
    auto filter = std::make_unique<LayerFilter>();
    filter->layers = &_layers;
    _filter = std::move(filter);
    _dynamics->getPairCache()->setOverlapFilterCallback(_filter.get());
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;

    _hooks.push_back(_loop.Add(
        FramePhase::PhysicsStep, [this] { Step(); }, FrameOrder::Default, "physics step"));
    _hooks.push_back(_loop.Add(
        FramePhase::PhysicsReports, [this] { DeliverReports(); }, FrameOrder::Default, "physics reports"));
    _scene.Systems().Set<PhysicsWorld>(this);
}

PhysicsWorld::~PhysicsWorld() {
    _hooks.clear();
    if (_scene.Systems().Get<PhysicsWorld>() == this)
        _scene.Systems().Set<PhysicsWorld>(nullptr);
    // components may outlive us: take everything out of Bullet and forget the world
    for (WheelCollider* w : std::vector<WheelCollider*>(_wheels))
        RemoveWheel(*w);
    for (Collider* c : _colliders) {
        UnplaceCollider(*c);
        c->_world = nullptr;
    }
    for (Rigidbody* b : _bodies) {
        RemoveBodyFromBullet(*b);
        b->_world = nullptr;
    }
    _colliders.clear();
    _bodies.clear();
    for (auto& [t, watched] : _watched)
        t->SetWatcher(nullptr);
    _watched.clear();
    for (auto& [key, pile] : _piles)
        if (pile->inWorld)
            _dynamics->removeCollisionObject(&pile->object);
}

void PhysicsWorld::RegisterTriggerAlgorithms() {
    // Trigger pairs of convex shapes: spheres against hulls (the cars' tile triggers) answer by exact
    // distance instead of GJK, and a pair whose two sides have not moved (a pick-up volume on resting
    // tiles) keeps its last answer. Pairs without a trigger get Bullet's own algorithms as before.
    for (int i = 0; i < CONCAVE_SHAPES_START_HERE; ++i) {
        for (int j = 0; j < CONCAVE_SHAPES_START_HERE; ++j) {
            btCollisionAlgorithmCreateFunc* inner = _config->getCollisionAlgorithmCreateFunc(i, j);
            bool sphereHull = (i == SPHERE_SHAPE_PROXYTYPE && j == CONVEX_HULL_SHAPE_PROXYTYPE) ||
                              (i == CONVEX_HULL_SHAPE_PROXYTYPE && j == SPHERE_SHAPE_PROXYTYPE);
            if (sphereHull) {
                auto exact = std::make_unique<TriggerSphereHullAlgorithm::CreateFunc>();
                exact->fallback = inner;
                exact->m_swapped = i == CONVEX_HULL_SHAPE_PROXYTYPE;
                inner = exact.get();
                _createFuncs.push_back(std::move(exact));
            }
            auto still = std::make_unique<StillPairAlgorithm::CreateFunc>();
            still->fallback = inner;
            _dispatcher->registerCollisionCreateFunc(i, j, still.get());
            _createFuncs.push_back(std::move(still));
        }
        // a rest pile against a convex shape: only the pile's children near it are visited; and against
        // a static trigger (a pad on resting tiles), or a trigger pile against a wall, while neither
        // moves nor the pile changes, the pair keeps its answer
        for (bool pileFirst : {true, false}) {
            int a = pileFirst ? int(COMPOUND_SHAPE_PROXYTYPE) : i;
            int b = pileFirst ? i : int(COMPOUND_SHAPE_PROXYTYPE);
            auto pile = std::make_unique<RestPileAlgorithm::CreateFunc>();
            pile->fallback = _config->getCollisionAlgorithmCreateFunc(a, b);
            pile->m_swapped = !pileFirst;
            auto still = std::make_unique<StillPairAlgorithm::CreateFunc>();
            still->fallback = pile.get();
            _createFuncs.push_back(std::move(pile));
            still->compound = true;
            _dispatcher->registerCollisionCreateFunc(a, b, still.get());
            _createFuncs.push_back(std::move(still));
        }
    }
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    _gravity = gravity;
    _dynamics->setGravity(ToBt(gravity));
    for (Rigidbody* b : _bodies)
        b->ApplySettings();
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    _layers.Set(a, b, collide);
    RefreshPairsFiltering();
}

void PhysicsWorld::RefreshPairsFiltering() {
    // drop every broadphase pair: the next step finds them again through the new matrix
    btCollisionObjectArray& objects = _dynamics->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
        if (objects[i]->getBroadphaseHandle())
            _broadphase->getOverlappingPairCache()->cleanProxyFromPairs(objects[i]->getBroadphaseHandle(),
                                                                        _dispatcher.get());
}

// --- registration ---

void PhysicsWorld::AddCollider(Collider& c) {
    if (c._world == this)
        return;
    _listsDirty = true;
    c._world = this;
    c._placed = false;
    _colliders.push_back(&c);
    Watch(c.GetTransform(), nullptr, &c);
    _pending.push_back(&c);
    _dirty = true;
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (c._world != this)
        return;
    _listsDirty = true;
    EndPairsOf(c);
    UnplaceCollider(c);
    EraseValue(_colliders, &c);
    EraseValue(_pending, &c);
    Unwatch(c.GetTransform(), nullptr, &c);
    c._world = nullptr;
}

void PhysicsWorld::ColliderChanged(Collider& c) {
    if (c._world != this)
        return;
    _listsDirty = true;
    EndPairsOf(c);
    UnplaceCollider(c);
    if (std::find(_pending.begin(), _pending.end(), &c) == _pending.end())
        _pending.push_back(&c);
    _dirty = true;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body._world == this)
        return;
    _listsDirty = true;
    body._world = this;
    body._needsBuild = true;
    _bodies.push_back(&body);
    Watch(body.GetTransform(), &body, nullptr);
    _bodiesToBuild.push_back(&body);
    // colliders below the body that are already in the world move onto it
    for (Collider* c : body.GetGameObject().GetComponentsInChildren<Collider>())
        if (c->_world == this && c->_placed)
            ColliderChanged(*c);
    _dirty = true;
    _solverDirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    if (body._world != this)
        return;
    _listsDirty = true;
    Unpark(body); // its triggers back in the world on their own, before they are moved off it
    if (body._inMovingList) {
        EraseValue(_moving, &body);
        body._inMovingList = false;
    }
    std::vector<Collider*> attached = body._solids;
    attached.insert(attached.end(), body._triggers.begin(), body._triggers.end());
    for (Collider* c : attached)
        ColliderChanged(*c); // they become static or join a body further up
    body._solids.clear();
    body._triggers.clear();
    if (body._body) {
        body._velocity = FromBt(body._body->getLinearVelocity());
        body._angularVelocity = FromBt(body._body->getAngularVelocity());
    }
    RemoveBodyFromBullet(body);
    EraseValue(_bodies, &body);
    EraseValue(_bodiesToBuild, &body);
    Unwatch(body.GetTransform(), &body, nullptr);
    body._world = nullptr;
    _solverDirty = true;
}

void PhysicsWorld::BodyChanged(Rigidbody& body) {
    if (body._world != this)
        return;
    _listsDirty = true;
    if (!body._needsBuild) {
        body._needsBuild = true;
        _bodiesToBuild.push_back(&body);
    }
    _dirty = true;
    _solverDirty = true;
}

void PhysicsWorld::AddWheel(WheelCollider& wheel) {
    if (std::find(_wheels.begin(), _wheels.end(), &wheel) == _wheels.end())
        _wheels.push_back(&wheel);
}

void PhysicsWorld::RemoveWheel(WheelCollider& wheel) {
    EraseValue(_wheels, &wheel);
    _wheelNear.erase(&wheel);
}

void PhysicsWorld::TransformChanged(scene::Transform& t) {
    _changed.push_back(&t);
}

void PhysicsWorld::Watch(scene::Transform& t, Rigidbody* body, Collider* collider) {
    Watched& watched = _watched[&t];
    if (body)
        watched.bodies.push_back(body);
    if (collider)
        watched.colliders.push_back(collider);
    t.SetWatcher(this); // a transform already flagged goes on the list now
}

void PhysicsWorld::Unwatch(scene::Transform& t, Rigidbody* body, Collider* collider) {
    auto it = _watched.find(&t);
    if (it == _watched.end())
        return;
    EraseValue(it->second.bodies, body);
    EraseValue(it->second.colliders, collider);
    if (it->second.bodies.empty() && it->second.colliders.empty()) {
        t.SetWatcher(nullptr);
        _watched.erase(it);
        EraseValue(_changed, &t); // the transform may go before the next step
    }
}

Rigidbody* PhysicsWorld::FindBody(Collider& c) const {
    for (const scene::Transform* t = &c.GetTransform(); t; t = t->Parent())
        for (Rigidbody* b : t->GetGameObject().GetComponents<Rigidbody>())
            if (b->_world == this)
                return b;
    return nullptr;
}

// --- structure ---

void PhysicsWorld::Sync() {
    if (!_dirty)
        return;
    _dirty = false;
    std::vector<Collider*> pending;
    pending.swap(_pending);
    for (Collider* c : pending)
        PlaceCollider(*c);
    std::vector<Rigidbody*> toBuild;
    toBuild.swap(_bodiesToBuild);
    for (Rigidbody* b : toBuild)
        if (b->_world == this)
            BuildBody(*b);
}

void PhysicsWorld::PlaceCollider(Collider& c) {
    if (c._placed || c._world != this)
        return;
    Vec3 scale = c.GetTransform().LossyScale();
    c._shape = _shapes.Share(c.CreateShape(scale));
    c._target = _shapes.Share(c.CreateTarget(scale));
    c._body = FindBody(c);
    c._placed = true;
    c._childIndex = -1;
    if (!c._proxy)
        c._proxy = std::make_unique<ProxyInfo>();
    *c._proxy = ProxyInfo{};
    c._proxy->object = &c.GetGameObject();
    c._proxy->collider = &c;
    c._proxy->body = c._body;
    c._proxy->isTrigger = c._isTrigger;

    if (c._body && !c._isTrigger) {
        c._body->_solids.push_back(&c);
        BodyChanged(*c._body);
        return;
    }
    // a collider with its own collision object: static, or a trigger that follows its body
    c._object = std::make_unique<btCollisionObject>();
    c._object->setCollisionShape(c._shape.get());
    c._object->setUserPointer(c._proxy.get());
    c._object->setFriction(c._friction);
    c._object->setRestitution(c._bounciness);
    const scene::Transform& t = c.GetTransform();
    c._object->setWorldTransform(ToBt(t.TransformPoint(c._center), t.Rotation()));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c._isTrigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // (a trigger that follows a body is still flagged static: Bullet lets moving kinematic objects wake
    // the sleeping bodies they touch, and a car's tile trigger must not keep waking the tiles)
    c._object->setCollisionFlags(flags);
    _dynamics->addCollisionObject(c._object.get(), btBroadphaseProxy::DefaultFilter,
                                  btBroadphaseProxy::AllFilter);
    if (c._isTrigger) {
        // triggers look for overlaps every step, even with resting bodies
        c._object->forceActivationState(DISABLE_DEACTIVATION);
        if (c._body) {
            c._body->_triggers.push_back(&c);
            if (c._body->_parked)
                KinematicMoved(*c._body); // parks again, the new trigger with it
        }
    } else {
        c._object->forceActivationState(ISLAND_SLEEPING); // static: no box refresh until moved
    }
}

void PhysicsWorld::UnplaceCollider(Collider& c) {
    if (!c._placed)
        return;
    if (c._isTrigger && c._body && c._body->_parked && c._body->_world == this)
        KinematicMoved(*c._body); // the trigger may be lent to a pile: the body takes its shapes back
    c._placed = false;
    if (c._object) {
        _dynamics->removeCollisionObject(c._object.get());
        c._object.reset();
    }
    if (c._body) {
        Rigidbody& b = *c._body;
        size_t before = b._solids.size();
        EraseValue(b._solids, &c);
        EraseValue(b._triggers, &c);
        if (b._solids.size() != before && b._world == this)
            BodyChanged(b);
        if (b._solids.size() != before && b._world == this && b._body) {
            // the body must not keep pointing at this collider's shape until it is rebuilt
            RemoveBodyFromBullet(b);
        }
    }
    c._body = nullptr;
    c._childIndex = -1;
}

void PhysicsWorld::RemoveBodyFromBullet(Rigidbody& b) {
    if (!b._body)
        return;
    _listsDirty = true;
    Unpark(b);
    if (b._body->isInWorld())
        _dynamics->removeRigidBody(b._body.get());
    // keep what the game may read while the body is out of the world
    b._velocity = FromBt(b._body->getLinearVelocity());
    b._angularVelocity = FromBt(b._body->getAngularVelocity());
    b._body.reset();
    b._compound.reset();
}

void PhysicsWorld::BuildBody(Rigidbody& b) {
    b._needsBuild = false;
    bool hadBody = b._body != nullptr;
    Vec3 velocity = hadBody ? FromBt(b._body->getLinearVelocity()) : b._velocity;
    Vec3 angular = hadBody ? FromBt(b._body->getAngularVelocity()) : b._angularVelocity;
    RemoveBodyFromBullet(b);

    scene::Transform& t = b.GetTransform();
    Vec3 s = t.LossyScale();
    b._comScaled = b._centerOfMass * s;
    Quat rot = t.Rotation();
    Vec3 comWorld = t.Position() + math::Rotate(rot, b._comScaled);
    btTransform bodyFrame = ToBt(comWorld, rot);
    btTransform inverseFrame = bodyFrame.inverse();

    if (!b._proxy)
        b._proxy = std::make_unique<ProxyInfo>();
    *b._proxy = ProxyInfo{};
    b._proxy->object = &b.GetGameObject();
    b._proxy->body = &b;

    btCollisionShape* shape = nullptr;
    auto localFrame = [&](Collider* c) {
        Vec3 p = c->GetTransform().TransformPoint(c->_center);
        return inverseFrame * ToBt(p, c->GetTransform().Rotation());
    };
    if (b._solids.size() == 1 && &b._solids[0]->GetGameObject() == &b.GetGameObject() &&
        localFrame(b._solids[0]).getOrigin().length2() < 1e-12 &&
        localFrame(b._solids[0]).getRotation().angleShortestPath(btQuaternion::getIdentity()) < 1e-5) {
        shape = b._solids[0]->_shape.get();
        b._solids[0]->_childIndex = -1;
        b._proxy->collider = b._solids[0];
    } else if (!b._solids.empty()) {
        b._compound = std::make_unique<btCompoundShape>(false, int(b._solids.size()));
        for (Collider* c : b._solids) {
            c->_childIndex = b._compound->getNumChildShapes();
            b._compound->addChildShape(localFrame(c), c->_shape.get());
        }
        shape = b._compound.get();
        b._proxy->children = b._solids;
    } else {
        if (!b._emptyShape)
            b._emptyShape = std::make_unique<btEmptyShape>();
        shape = b._emptyShape.get();
    }

    btRigidBody::btRigidBodyConstructionInfo info(b._isKinematic ? 0 : b._mass, nullptr, shape);
    if (!b._isKinematic && !b._solids.empty())
        shape->calculateLocalInertia(b._mass, info.m_localInertia);
    else if (!b._isKinematic)
        info.m_localInertia = btVector3(1, 1, 1) * b._mass * 0.1f;
    info.m_startWorldTransform = bodyFrame;
    if (!b._solids.empty()) {
        info.m_friction = b._solids[0]->_friction;
        info.m_restitution = b._solids[0]->_bounciness;
    }
    b._body = std::make_unique<btRigidBody>(info);
    b._body->setUserPointer(b._proxy.get());
    if (b._isKinematic) {
        b._body->setCollisionFlags(b._body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        b._body->setLinearVelocity(ToBt(velocity));
        b._body->setAngularVelocity(ToBt(angular));
    }
    if (b._solids.empty())
        b._body->setCollisionFlags(b._body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    _dynamics->addRigidBody(b._body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.ApplySettings();
    b._stepsSinceMove = 0;
    b._movePosition.reset();
    b._moveRotation.reset();
    if (b._isKinematic)
        KinematicMoved(b); // parks itself once it has rested for a step
    t.ClearChanged();
    for (Collider* c : b._solids)
        c->GetTransform().ClearChanged();
    _solverDirty = true;
}

void PhysicsWorld::KinematicMoved(Rigidbody& b) {
    if (b._world != this)
        return;
    if (b._parked)
        Unpark(b);
    if (b._body)
        b._body->activate(true);
    b._stepsSinceMove = 0;
    if (!b._inMovingList) {
        b._inMovingList = true;
        _moving.push_back(&b);
    }
}

// Resting kinematic bodies (the arena's idle tiles) leave Bullet's object list, and so do their triggers:
// their solid shapes join a static compound, the rest pile, and their triggers a trigger pile beside it.
// Bullet walks every collision object several times a step, so hundreds of idle tiles would otherwise
// cost as much as the cars; in the piles they cost nothing until something comes near them. A trigger
// pile stays awake, so whatever enters one of its triggers is reported as before, by the trigger itself;
// a tile that moves again takes its shapes back.

// Piles are cut into square cells of the arena, so a car only meets the piles around it and Bullet's
// compound test walks a few dozen children, not every tile of the arena.
constexpr float RestCellSize = 12.0f;

PhysicsWorld::RestPile& PhysicsWorld::PileFor(int layer, const Vec3& position, bool triggers) {
    layer = std::clamp(layer, 0, LayerCount - 1);
    auto cell = [](float v) { return uint64_t(uint32_t(int32_t(std::floor(v / RestCellSize))) & 0xffffffu); };
    uint64_t key =
        (uint64_t(triggers) << 56) | (uint64_t(layer) << 48) | (cell(position.x) << 24) | cell(position.z);
    auto& pile = _piles[key];
    if (!pile) {
        pile = std::make_unique<RestPile>();
        pile->info.layer = layer;
        pile->info.restPile = true;
        pile->info.isTrigger = triggers;
        pile->object.setCollisionShape(&pile->shape);
        pile->object.setUserPointer(&pile->info);
        pile->object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                       (triggers ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    }
    return *pile;
}

void PhysicsWorld::Park(Rigidbody& b) {
    if (b._parked || !b._body || !b._body->isInWorld() || !b._proxy)
        return;
    btRigidBody* body = b._body.get();
    const btTransform frame = body->getWorldTransform();
    const Vec3 at = FromBt(frame.getOrigin());
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    _dynamics->removeRigidBody(body);
    b._loans.clear();
    auto lend = [&](RestPile& pile, btCollisionShape* shape, const btTransform& frame, Collider* collider) {
        if (pile.bodies.empty()) {
            // Bullet keeps one material per collision object: a pile takes its first body's
            pile.object.setFriction(body->getFriction());
            pile.object.setRestitution(body->getRestitution());
        }
        b._loans.push_back({&pile, pile.shape.getNumChildShapes()});
        pile.shape.addChildShape(frame, shape);
        pile.info.children.push_back(collider);
        pile.bodies.push_back(&b);
    };
    RestPile& solids = PileFor(b.GetGameObject().Layer(), at, false);
    if (b._proxy->collider)
        lend(solids, body->getCollisionShape(), frame, b._proxy->collider);
    else if (b._compound)
        for (int i = 0; i < b._compound->getNumChildShapes() && i < int(b._proxy->children.size()); ++i)
            lend(solids, b._compound->getChildShape(i), frame * b._compound->getChildTransform(i),
                 b._proxy->children[i]);
    for (Collider* t : b._triggers) {
        if (!t->_object || !t->_object->getBroadphaseHandle())
            continue;
        // where it last rode along with the body: the body has not moved since
        lend(PileFor(t->GetGameObject().Layer(), at, true), t->_object->getCollisionShape(),
             t->_object->getWorldTransform(), t);
        _dynamics->removeCollisionObject(t->_object.get());
    }
    for (const Rigidbody::RestLoan& loan : b._loans) {
        RestPile& pile = *loan.pile;
        if (!pile.inWorld) {
            _dynamics->addCollisionObject(&pile.object, btBroadphaseProxy::DefaultFilter,
                                          btBroadphaseProxy::AllFilter);
            // a trigger pile tests its pairs every step, as the triggers did; a solid one only when the
            // other side is awake
            pile.object.forceActivationState(pile.info.isTrigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
            pile.inWorld = true;
        }
        _dynamics->updateSingleAabb(&pile.object);
    }
    b._parked = true;
}

void PhysicsWorld::Unpark(Rigidbody& b) {
    if (!b._parked || !b._body)
        return;
    auto lent = [&b](const Rigidbody::RestLoan& loan) {
        return loan.index >= 0 && loan.index < int(loan.pile->bodies.size()) &&
               loan.pile->bodies[loan.index] == &b;
    };
    std::vector<Collider*> triggers; // back into the world in the order they were lent
    for (const Rigidbody::RestLoan& loan : b._loans)
        if (loan.pile->info.isTrigger && lent(loan))
            triggers.push_back(loan.pile->info.children[loan.index]);
    // from the back of each pile: a later slot never moves into an earlier one
    std::vector<Rigidbody::RestLoan> loans = b._loans;
    std::sort(loans.begin(), loans.end(), [](const Rigidbody::RestLoan& x, const Rigidbody::RestLoan& y) {
        return x.pile != y.pile ? std::less<>()(x.pile, y.pile) : x.index > y.index;
    });
    for (const Rigidbody::RestLoan& loan : loans) {
        if (!lent(loan))
            continue;
        RestPile& holder = *loan.pile;
        int index = loan.index;
        // Bullet moves the last child into the freed slot; mirror it
        int last = int(holder.bodies.size()) - 1;
        holder.shape.removeChildShapeByIndex(index);
        holder.bodies[index] = holder.bodies.back();
        holder.info.children[index] = holder.info.children.back();
        holder.bodies.pop_back();
        holder.info.children.pop_back();
        if (index < last)
            for (Rigidbody::RestLoan& other : holder.bodies[index]->_loans)
                if (other.pile == &holder && other.index == last)
                    other.index = index;
        _dynamics->updateSingleAabb(&holder.object);
    }
    b._loans.clear();
    b._parked = false;
    _dynamics->addRigidBody(b._body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b._body->forceActivationState(ACTIVE_TAG);
    for (Collider* t : triggers) {
        _dynamics->addCollisionObject(t->_object.get(), btBroadphaseProxy::DefaultFilter,
                                      btBroadphaseProxy::AllFilter);
        t->_object->forceActivationState(DISABLE_DEACTIVATION);
    }
}

int PhysicsWorld::BoxesRefreshed() const {
    return static_cast<const DynamicsWorld&>(*_dynamics).refreshed;
}

void PhysicsWorld::RebuildLists() {
    _listsDirty = false;
    // wheels find their bodies up the hierarchy: once per change of the world's structure, not per step
    _wheelBodies.clear();
    for (WheelCollider* w : _wheels)
        _wheelBodies.push_back({w, w->AttachedRigidbody()});
    _dynamicBodies.clear();
    for (Rigidbody* b : _bodies)
        if (b->IsDynamic())
            _dynamicBodies.push_back(b);
}

void PhysicsWorld::UpdateSolverIterations() {
    _solverDirty = false;
    int iterations = 0;
    for (Rigidbody* b : _bodies)
        if (b->IsDynamic())
            iterations = std::max(iterations, b->_solverIterations + b->_solverVelocityIterations);
    _solverIterationsInUse = iterations > 0 ? iterations : 10;
    _dynamics->getSolverInfo().m_numIterations = _solverIterationsInUse;
}

} // namespace engine::physics

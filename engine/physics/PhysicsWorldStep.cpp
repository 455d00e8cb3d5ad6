// PhysicsWorld: the fixed step, pose synchronisation and pair collection.
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsReport.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ProxyInfo.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/GameObject.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine::physics {

namespace {
// Contact points farther apart than this are Bullet's look-ahead, not touching.
constexpr float TouchDistance = 0.001f;
} // namespace

void PhysicsWorld::Step() {
    _stepping = true;
    Sync();
    if (_listsDirty)
        RebuildLists();
    if (_solverDirty)
        UpdateSolverIterations();
    SyncTransforms();
    ApplyKinematicMoves();
    float dt = _time.FixedDeltaTime();
    if (!_wheels.empty()) {
        _wheelPass = true;
        _wheelShare.body = nullptr;
        for (auto [w, body] : _wheelBodies) {
            int count = 0;
            for (auto& other : _wheelBodies)
                count += other.second == body;
            w->FixedStep(dt, body, count);
        }
        _wheelPass = false;
        _wheelShare.body = nullptr;
    }
    for (Rigidbody* b : _dynamicBodies)
        if (b->_body)
            b->_velocityBeforeStep = FromBt(b->_body->getLinearVelocity());
    _dynamics->stepSimulation(dt, 0);
    ++_stepCount;
    WriteBackPoses();
    CollectPairs();
    _stepping = false;
}

void PhysicsWorld::SyncTransforms() {
    // Only the transforms written since the last step, as their watch listed them. Bodies first: a
    // collider on the body's own object shares its transform and its flag, and a child collider's place
    // in its body is measured from the body's new pose.
    _changedNow.swap(_changed);
    _changed.clear();
    for (scene::Transform* t : _changedNow) {
        auto it = _watched.find(t);
        if (it == _watched.end() || it->second.bodies.empty() || !t->HasChanged())
            continue;
        t->ClearChanged();
        for (Rigidbody* b : it->second.bodies) {
            if (!b->_body)
                continue;
            if (b->_isKinematic)
                KinematicMoved(*b); // unparks it
            Quat q = t->Rotation();
            btTransform frame = ToBt(t->Position() + math::Rotate(q, b->_comScaled), q);
            b->_body->setWorldTransform(frame);
            b->_body->setInterpolationWorldTransform(frame); // a teleport gives a kinematic body no speed
            b->_body->activate(true);
            _dynamics->updateSingleAabb(b->_body.get());
        }
    }
    for (scene::Transform* t : _changedNow) {
        if (!t->HasChanged())
            continue;
        auto it = _watched.find(t);
        if (it == _watched.end())
            continue;
        t->ClearChanged();
        for (Collider* c : it->second.colliders) {
            // a body's one shape on its own object moves with the body: nothing of its own to do
            if (!c->_placed || (c->_body && !c->_object && c->_childIndex < 0))
                continue;
            if (c->_body && c->_body->_parked)
                KinematicMoved(*c->_body); // a part of a parked body moved: the body takes its shapes back
            if (c->_object && !c->_body) {
                c->_object->setWorldTransform(ToBt(t->TransformPoint(c->_center), t->Rotation()));
                _dynamics->updateSingleAabb(c->_object.get());
            } else if (c->_body && c->_childIndex >= 0 && c->_body->_compound && c->_body->_body) {
                btTransform inv = c->_body->_body->getWorldTransform().inverse();
                btTransform local = inv * ToBt(t->TransformPoint(c->_center), t->Rotation());
                c->_body->_compound->updateChildTransform(c->_childIndex, local, true);
            }
        }
    }
    _changedNow.clear();
    // triggers ride along with their bodies at the pose Bullet is about to collide them in; only bodies
    // that may have moved: the dynamic ones and the kinematic ones not parked (a parked body has not
    // moved, nor have its triggers)
    auto ride = [](Rigidbody* b) {
        if (!b->_body || b->_parked)
            return;
        for (Collider* c : b->_triggers) {
            if (!c->_object)
                continue;
            const scene::Transform& t = c->GetTransform();
            c->_object->setWorldTransform(ToBt(t.TransformPoint(c->_center), t.Rotation()));
        }
    };
    for (Rigidbody* b : _dynamicBodies)
        ride(b);
    for (Rigidbody* b : _moving)
        ride(b);
}

void PhysicsWorld::ApplyKinematicMoves() {
    for (size_t i = 0; i < _moving.size();) {
        Rigidbody* b = _moving[i];
        if (!b->_body || !b->_isKinematic) {
            b->_inMovingList = false;
            _moving[i] = _moving.back();
            _moving.pop_back();
            continue;
        }
        if (!b->_movePosition && !b->_moveRotation) {
            // still for a whole step (Bullet has seen it at rest): park it
            if (++b->_stepsSinceMove >= 2) {
                Park(*b);
                b->_inMovingList = false;
                _moving[i] = _moving.back();
                _moving.pop_back();
                continue;
            }
            ++i;
            continue;
        }
        btTransform frame = b->_body->getWorldTransform();
        Quat current = FromBt(frame.getRotation());
        Quat q = b->_moveRotation ? *b->_moveRotation : current;
        Vec3 objectPos =
            b->_movePosition ? *b->_movePosition : FromBt(frame.getOrigin()) - b->ComWorldOffset(current);
        frame = ToBt(objectPos + math::Rotate(q, b->_comScaled), q);
        // Bullet turns the difference to the last pose into the body's velocity for this step
        b->_body->setWorldTransform(frame);
        b->_body->activate(true);
        b->GetTransform().SetPoseFromPhysics(objectPos, q);
        b->_movePosition.reset();
        b->_moveRotation.reset();
        b->_stepsSinceMove = 0;
        ++i;
    }
}

void PhysicsWorld::WriteBackPoses() {
    for (Rigidbody* b : _dynamicBodies) {
        if (!b->_body || !b->_body->isActive())
            continue;
        const btTransform& frame = b->_body->getWorldTransform();
        Quat q = FromBt(frame.getRotation());
        b->GetTransform().SetPoseFromPhysics(FromBt(frame.getOrigin()) - b->ComWorldOffset(q), q);
        _dynamics->updateSingleAabb(b->_body.get()); // queries after the step see the new pose
    }
}

PhysicsWorld::PairSlot& PhysicsWorld::SlotOf(uint64_t key) {
    const size_t mask = _pairSlots.size() - 1;
    for (size_t i = size_t((key * 0x9E3779B97F4A7C15ull) >> 40) & mask;; i = (i + 1) & mask) {
        PairSlot& slot = _pairSlots[i];
        if (slot.stamp != _pairStamp || slot.key == key)
            return slot;
    }
}

void PhysicsWorld::GrowPairSlots() {
    _pairSlots.assign(std::max<size_t>(64, _pairSlots.size() * 2), PairSlot{});
    _pairStamp = 1;
    for (size_t i = 0; i < _reports.size(); ++i)
        SlotOf(_reports[i].key) = {_reports[i].key, uint32_t(i), _pairStamp};
}

void PhysicsWorld::CollectPairs() {
    for (Report& r : _reports) { // reports left undelivered (a test stepping twice): their lists kept
        r.contacts.clear();
        _spareContacts.push_back(std::move(r.contacts));
    }
    _reports.clear();
    _pairs.BeginStep();
    if (_pairSlots.empty() || ++_pairStamp == 0)
        GrowPairSlots();
    int count = _dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0)
            continue; // most of a step's manifolds: tiles near a car, not touching it (their objects stay
                      // unread)
        auto* p0 = static_cast<ProxyInfo*>(m->getBody0()->getUserPointer());
        auto* p1 = static_cast<ProxyInfo*>(m->getBody1()->getUserPointer());
        if (!p0 || !p1)
            continue;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // touching, or about to: Bullet's solver already pushed back on a point a step ahead
            if (pt.getDistance() > TouchDistance && !(pt.getAppliedImpulse() > 0))
                continue;
            Collider* c0 = p0->ColliderAt(pt.m_index0);
            Collider* c1 = p1->ColliderAt(pt.m_index1);
            if (!c0 || !c1 || c0 == c1)
                continue;
            bool swap = c0->InstanceId() > c1->InstanceId();
            Collider* a = swap ? c1 : c0;
            Collider* b = swap ? c0 : c1;
            uint64_t key = PairTracker::Key(a->InstanceId(), b->InstanceId());
            PairSlot* slot = &SlotOf(key);
            if (slot->stamp != _pairStamp) {
                bool trigger = a->_isTrigger || b->_isTrigger;
                if (!trigger) {
                    // collisions need a dynamic body on one side
                    bool dynA = a->_body && a->_body->IsDynamic();
                    bool dynB = b->_body && b->_body->IsDynamic();
                    if (!dynA && !dynB)
                        continue;
                }
                Report r;
                r.key = key;
                r.a = a;
                r.b = b;
                r.rawA = a;
                r.rawB = b;
                r.trigger = trigger;
                r.velocityA = a->_body ? a->_body->_velocityBeforeStep : Vec3(0);
                r.velocityB = b->_body ? b->_body->_velocityBeforeStep : Vec3(0);
                if (!_spareContacts.empty()) {
                    r.contacts = std::move(_spareContacts.back());
                    _spareContacts.pop_back();
                }
                *slot = {key, uint32_t(_reports.size()), _pairStamp};
                _reports.push_back(std::move(r));
                if (_reports.size() * 2 > _pairSlots.size())
                    GrowPairSlots();
                slot = &SlotOf(key);
            }
            Report& r = _reports[slot->report];
            if (r.trigger)
                continue; // a trigger's listeners hear only which collider: its points are not kept
            // Bullet's normal points from body 1 toward body 0; ours toward a
            Vec3 normal = FromBt(pt.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
            ContactPoint cp;
            cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
            cp.normal = normal;
            cp.separation = float(pt.getDistance());
            cp.thisCollider = a;
            cp.otherCollider = b;
            r.contacts.push_back(cp);
            r.impulseOnA += normal * float(pt.getAppliedImpulse());
        }
    }
    for (Report& r : _reports) {
        r.phase = _pairs.Touch(r.key) == PairTracker::Phase::Enter ? ReportPhase::Enter : ReportPhase::Stay;
        PairInfo& info = _pairInfo[r.key];
        info.a = r.a;
        info.b = r.b;
        info.trigger = r.trigger;
        info.lastContacts = r.contacts;
    }
    for (uint64_t key : _pairs.EndStep()) {
        Report r;
        if (!TakeExitReport(key, r))
            continue;
        r.rawA = r.a.Get();
        r.rawB = r.b.Get();
        if (r.rawA && r.rawB)
            _reports.push_back(std::move(r));
    }
}

} // namespace engine::physics

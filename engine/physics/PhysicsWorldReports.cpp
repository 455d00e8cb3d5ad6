// PhysicsWorld: delivering trigger and collision reports to the listeners of both sides.
#include "engine/physics/Collider.h"
#include "engine/physics/ICollisionListener.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/physics/ListenerGeneration.h"
#include "engine/physics/PhysicsReport.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine::physics {

namespace {

bool Receives(scene::Component* c) {
    return c && c->IsActiveAndEnabled();
}

// Listeners on the collider's object, then on its body's object when that is another object. `hasAny`
// answers from the delivery's cache whether an object carries any listener of kind L at all (most objects,
// the tiles, carry none, and the casts that tell are the cost of a delivery).
template <class L, class F, class H>
void ForEachListener(Collider& self, H&& hasAny, F&& call) {
    scene::GameObject* objects[2] = {&self.GetGameObject(), nullptr};
    if (Rigidbody* body = self.AttachedRigidbody())
        if (&body->GetGameObject() != objects[0])
            objects[1] = &body->GetGameObject();
    for (int side = 0; side < 2; ++side) {
        scene::GameObject* go = objects[side];
        if (!go || !hasAny(*go, side))
            continue;
        for (L* listener : go->GetComponents<L>()) {
            // a listener destroyed or deactivated by an earlier call of this delivery hears nothing
            if (!Receives(dynamic_cast<scene::Component*>(listener)) || go->IsDestroyed())
                continue;
            call(*listener);
        }
    }
}

} // namespace

const std::string& Collision::Tag() const {
    static const std::string untagged = "Untagged";
    return gameObject ? gameObject->Tag() : untagged;
}

Rigidbody* RaycastHit::Body() const {
    return collider ? collider->AttachedRigidbody() : nullptr;
}

void PhysicsWorld::DeliverReports() {
    std::vector<Report> reports;
    reports.swap(_reports);
    // which objects carry listeners is kept between steps until a listener is made or destroyed anywhere
    // (or the cache has grown with objects since destroyed)
    uint64_t generation = ListenerGeneration().load(std::memory_order_relaxed);
    if (generation != _listenerGeneration || _listenerCache.size() > 8192) {
        _listenerCache.clear();
        ++_listenerStamp;
        _listenerGeneration = generation;
    }
    for (const Report& r : reports)
        Deliver(r);
    for (Report& r : reports) { // the next step's reports fill these lists again
        r.contacts.clear();
        _spareContacts.push_back(std::move(r.contacts));
    }
}

void PhysicsWorld::Deliver(const Report& r) {
    Collider* a = r.a.Get();
    Collider* b = r.b.Get();
    if (!a || !b)
        return;
    if (r.phase != ReportPhase::Exit) {
        // the pair ended (a side was disabled or destroyed) after the step found it
        if (!_pairs.Contains(r.key) || !a->IsActiveAndEnabled() || !b->IsActiveAndEnabled())
            return;
    }
    DeliverSide(*a, *b, r, true);
    a = r.a.Get();
    b = r.b.Get();
    if (a && b)
        DeliverSide(*b, *a, r, false);
}

void PhysicsWorld::DeliverSide(Collider& self, Collider& other, const Report& r, bool sideA) {
    if (r.trigger) {
        ForEachListener<ITriggerListener>(
            self, [&](scene::GameObject& go, int side) { return ListenersOf(self, go, side) & 1; },
            [&](ITriggerListener& l) {
                if (r.phase == ReportPhase::Enter)
                    l.OnTriggerEnter(other);
                else if (r.phase == ReportPhase::Stay)
                    l.OnTriggerStay(other);
                else
                    l.OnTriggerExit(other);
            });
        return;
    }
    // most pairs (car against tile) have no collision listener on either object: build no record for them
    Rigidbody* selfBody = self.AttachedRigidbody();
    if (!(ListenersOf(self, self.GetGameObject(), 0) & 2) &&
        !(selfBody && &selfBody->GetGameObject() != &self.GetGameObject() &&
          (ListenersOf(self, selfBody->GetGameObject(), 1) & 2)))
        return;
    Collision record;
    record.collider = &other;
    record.rigidbody = other.AttachedRigidbody();
    record.gameObject = record.rigidbody ? &record.rigidbody->GetGameObject() : &other.GetGameObject();
    record.transform = &record.gameObject->GetTransform();
    record.contacts = r.contacts;
    for (ContactPoint& cp : record.contacts) {
        if (!sideA)
            cp.normal = -cp.normal;
        cp.thisCollider = &self;
        cp.otherCollider = &other;
    }
    if (record.contacts.empty()) {
        ContactPoint cp;
        cp.point = self.GetTransform().Position();
        cp.thisCollider = &self;
        cp.otherCollider = &other;
        record.contacts.push_back(cp);
    }
    record.relativeVelocity = sideA ? r.velocityA - r.velocityB : r.velocityB - r.velocityA;
    record.impulse = sideA ? r.impulseOnA : -r.impulseOnA;
    ForEachListener<ICollisionListener>(
        self, [&](scene::GameObject& go, int side) { return ListenersOf(self, go, side) & 2; },
        [&](ICollisionListener& l) {
            if (r.phase == ReportPhase::Enter)
                l.OnCollisionEnter(record);
            else if (r.phase == ReportPhase::Stay)
                l.OnCollisionStay(record);
            else
                l.OnCollisionExit(record);
        });
}

int PhysicsWorld::ListenersOf(Collider& c, scene::GameObject& go, int side) {
    // kept on the collider itself: most reports are of colliders seen the step before
    if (c._listenerStamp != _listenerStamp) {
        c._listenerStamp = _listenerStamp;
        c._listenerBits[0] = c._listenerBits[1] = -1;
    }
    int8_t& bits = c._listenerBits[side];
    if (bits < 0)
        bits = int8_t(HasListeners(go));
    return bits;
}

int PhysicsWorld::HasListeners(scene::GameObject& go) {
    auto [it, inserted] = _listenerCache.try_emplace(go.InstanceId(), 0);
    if (inserted)
        it->second =
            (go.GetComponent<ITriggerListener>() ? 1 : 0) | (go.GetComponent<ICollisionListener>() ? 2 : 0);
    return it->second;
}

bool PhysicsWorld::TakeExitReport(uint64_t key, Report& out) {
    auto it = _pairInfo.find(key);
    if (it == _pairInfo.end())
        return false;
    out.key = key;
    out.a = it->second.a;
    out.b = it->second.b;
    out.trigger = it->second.trigger;
    out.phase = ReportPhase::Exit;
    out.contacts = std::move(it->second.lastContacts);
    _pairInfo.erase(it);
    return true;
}

void PhysicsWorld::EndPairsOf(Collider& c) {
    _listenerCache.clear(); // called from game code at any time: look again
    ++_listenerStamp;
    // A side leaving the world ends its pairs at once: the exit reaches both sides now, while the
    // leaving collider (even one being destroyed) is still readable.
    for (uint64_t key : _pairs.RemoveAll(c.InstanceId())) {
        Report r;
        if (!TakeExitReport(key, r))
            continue;
        // the handle of a collider being destroyed is already empty: use the one we hold
        Collider* a = r.a.Get();
        Collider* b = r.b.Get();
        if (!a && PairTracker::First(key) == c.InstanceId())
            a = &c;
        if (!b && PairTracker::Second(key) == c.InstanceId())
            b = &c;
        if (!a || !b)
            continue;
        if (a != &c)
            DeliverSide(*a, *b, r, true);
        if (b != &c)
            DeliverSide(*b, *a, r, false);
        // the leaving side itself reports nothing: a disabled collider is silent
    }
}

} // namespace engine::physics

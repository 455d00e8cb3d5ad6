#pragma once
// A pad that throws the car standing on it. Every physics step a car's collider is inside the throw
// volume, a collider not yet pending gets a one-shot timer of ThrowDelay s; when it fires, the
// receiver on that collider's object (TrampolineAffectedUnitBase) gets the direction point's forward
// axis x force power, the direction read at that moment. Leaving the volume clears the pending mark
// but not the timer: a car that leaves within ThrowDelay s is still thrown, and a car that comes back
// later is thrown again. A collider whose object has no receiver (a missile, a wheel) is ignored.
#include "engine/core/Math.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <unordered_set>
#include <vector>

namespace engine::scene {
class Transform;
}

namespace game::Levels {

class TrampolineAffectedUnitBase;

class Trampoline : public engine::scene::Component, public engine::physics::ITriggerListener {
public:
    static constexpr float ThrowDelay = 0.2f; // s from a collider's first step inside to its throw

    // Template data: the throw's strength (an impulse) and the object whose forward axis it follows.
    void Setup(float forcePower, engine::scene::Transform& directionPoint);
    void SetForcePower(float forcePower) { _forcePower = forcePower; }
    float ForcePower() const { return _forcePower; }
    engine::scene::Transform* DirectionPoint() const;
    // The push a throw gives now: the direction point's forward axis x force power.
    engine::Vec3 ThrowForce() const;

    bool IsPending(int colliderId) const { return _objects.count(colliderId) != 0; }
    size_t PendingThrows() const;

    void OnTriggerStay(engine::physics::Collider& other) override;
    void OnTriggerExit(engine::physics::Collider& other) override;
    void OnDestroy() override;

private:
    struct PendingThrow {
        engine::rx::Disposable timer;
        bool fired = false;
    };
    void Throw(engine::scene::Handle<TrampolineAffectedUnitBase> receiver);

    float _forcePower = 9.0f;
    engine::scene::Handle<engine::scene::GameObject> _directionPoint;
    // colliders (by instance id) with a throw scheduled since they came in
    std::unordered_set<int> _objects;
    // the throws' timers, kept until they fire even when their collider has left
    std::vector<std::unique_ptr<PendingThrow>> _timers;
};

} // namespace game::Levels

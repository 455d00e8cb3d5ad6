/*
 * Turns contact with the throw volume into delayed pushes. OnTriggerStay marks the collider in
 * _objects and schedules a timer; the timer calls Throw, which reads the force and hands it to the
 * receiver. The mark and the timer live apart: OnTriggerExit removes only the mark.
 */
#include "game/Levels/Trampoline.h"

#include "engine/physics/Collider.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/Levels/TrampolineAffectedUnitBase.h"
#include "game/Sound/AudioPlayer.h"

#include <algorithm>

namespace game::Levels {

void Trampoline::Setup(float forcePower, engine::scene::Transform& directionPoint) {
    _forcePower = forcePower;
    _directionPoint = &directionPoint.GetGameObject();
}

engine::scene::Transform* Trampoline::DirectionPoint() const {
    engine::scene::GameObject* point = _directionPoint.Get();
    return point ? &point->GetTransform() : nullptr;
}

// Falls back to the pad's own forward axis when the direction point is unset or destroyed.
engine::Vec3 Trampoline::ThrowForce() const {
    const engine::scene::Transform* point = DirectionPoint();
    const engine::Vec3 forward = point ? point->Forward() : GetTransform().Forward();
    return forward * _forcePower;
}

size_t Trampoline::PendingThrows() const {
    return size_t(std::count_if(_timers.begin(), _timers.end(), [](const auto& t) { return !t->fired; }));
}

void Trampoline::OnTriggerStay(engine::physics::Collider& other) {
    auto* receiver = other.GetComponent<TrampolineAffectedUnitBase>();
    // insert reports false for an id already in the set, so a collider that stays inside gets one
    // timer, not one per step.
    if (!receiver || !_objects.insert(other.InstanceId()).second)
        return;
    auto* scheduler = GetWorld().Systems().Get<engine::rx::FrameScheduler>();
    if (!scheduler)
        return;
    // fired timers are dropped as new ones come, so the list stays as long as the throws in flight
    std::erase_if(_timers, [](const auto& t) { return t->fired; });
    // Held by unique_ptr so that mark stays valid when the vector reallocates.
    auto pending = std::make_unique<PendingThrow>();
    PendingThrow* mark = pending.get();
    engine::scene::Handle<TrampolineAffectedUnitBase> target(receiver);
    pending->timer = scheduler->Timer(ThrowDelay, [this, mark, target] {
        // The entry is only marked here; erasing it would dispose the timer from inside its own
        // callback.
        mark->fired = true;
        Throw(target);
    });
    _timers.push_back(std::move(pending));
}

void Trampoline::OnTriggerExit(engine::physics::Collider& other) {
    _objects.erase(other.InstanceId());
}

void Trampoline::OnDestroy() {
    _timers.clear(); // disposes the timers still pending
    _objects.clear();
}

void Trampoline::Throw(engine::scene::Handle<TrampolineAffectedUnitBase> receiver) {
    // The receiver may have been destroyed during the delay, which the handle shows as null.
    TrampolineAffectedUnitBase* target = receiver.Get();
    if (!target)
        return;
    target->ForceByTrampoline(ThrowForce());
    if (auto* audio = game::Sound::AudioPlayer::Instance())
        audio->PlayTrampoline();
}

} // namespace game::Levels

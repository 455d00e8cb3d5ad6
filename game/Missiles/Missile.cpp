/*
 * Steers a launched missile and ends its flight. Setup stores the target and starts the lifetime
 * timer; from then on FixedUpdate sets the velocity and tests for a hit, while Update turns the
 * model. Both do nothing before Setup and after Explode, which is the common end for a hit and for
 * a timeout.
 */
#include "game/Missiles/Missile.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/Core/FxManager.h"

namespace game::Missiles {

using namespace engine;

void Missile::Awake() {
    _rigidbody = GetComponent<physics::Rigidbody>();
}

physics::Rigidbody* Missile::Rigidbody() const {
    return _rigidbody.Get();
}

void Missile::Setup(const MissileSetupContext& missileSetupContext) {
    _missileSetupContext = missileSetupContext;
    _isSetup = true;
    // Drops the timer of an earlier Setup, so that one can't end the new flight early.
    _explosionDisposable.Dispose();
    if (auto* scheduler = GetWorld().Systems().Get<rx::FrameScheduler>())
        _explosionDisposable =
            scheduler->Timer(_missileSetupContext.ExplosionCooldown, [this] { Explode(false); });
    SetExhaust(true);
}

void Missile::FixedUpdate() {
    if (!_isSetup || _exploded)
        return;
    physics::Rigidbody* body = _rigidbody.Get();
    scene::GameObject* target = Target();
    if (!target) {
        // flying on with its last velocity: nothing will stop it but the edge of its flight bounds
        if (!InsideFlightBounds(GetTransform().Position()))
            GetWorld().Destroy(GetGameObject());
        return;
    }
    const Vec3 d = target->GetTransform().Position() - GetTransform().Position();
    const float distance = math::Magnitude(d);
    // The speed is read on each step, so a change of the property affects missiles already flying.
    const float speed = _missileSetupContext.Velocity ? _missileSetupContext.Velocity->Value() : 0.0f;
    // Dividing by the distance gives a unit direction: with the target (3, 0, 4) away and speed
    // 10, the velocity is (6, 0, 8). At almost zero distance there is no direction, so the missile
    // stops.
    if (body)
        body->SetVelocity(distance > math::Epsilon ? d / distance * speed : Vec3(0));
    if (distance * distance < HitDistance * HitDistance)
        Explode(true);
}

void Missile::Update() {
    if (!_isSetup || _exploded)
        return;
    if (!Target()) {
        _explosionDisposable.Dispose(); // no timer once the target is gone
        return;
    }
    if (physics::Rigidbody* body = _rigidbody.Get()) {
        const Vec3 v = body->Velocity();
        // A near-zero velocity gives no direction to look along, so the last rotation stays.
        if (math::Magnitude(v) > math::Epsilon)
            GetTransform().SetRotation(math::LookRotation(v));
    }
}

void Missile::Explode(bool withTarget) {
    if (_exploded)
        return;
    // Set before TargetClose is sent, so a listener that calls Explode again returns at once.
    _exploded = true;
    _explosionDisposable.Dispose();
    const Vec3 at = GetTransform().Position();
    // Must come before the Destroy below, as listeners use the missile through the context's
    // pointer.
    if (withTarget)
        TargetClose.OnNext({_missileSetupContext.Target, this});
    if (auto* fx = game::Core::FxManager::Instance()) {
        if (withTarget)
            fx->PlayMissileHit(at);
        else
            fx->PlayMissileDisappear(at);
    }
    if (!IsDestroyed())
        GetWorld().Destroy(GetGameObject());
}

void Missile::SetExhaust(bool on) {
    for (auto* trail : GetGameObject().GetComponentsInChildren<render::TrailRenderer>(true)) {
        // Clearing first drops trail points recorded before the switch.
        trail->Clear();
        trail->SetEmitting(on);
    }
    for (auto* flame : GetGameObject().GetComponentsInChildren<render::ParticleSystem>(true)) {
        if (on)
            flame->Play();
        else
            flame->Stop();
    }
}

bool Missile::InsideFlightBounds(const Vec3& p) const {
    return p.x >= _boundsMin.x && p.x <= _boundsMax.x && p.y >= _boundsMin.y && p.y <= _boundsMax.y &&
           p.z >= _boundsMin.z && p.z <= _boundsMax.z;
}

} // namespace game::Missiles

#pragma once
// The flying missile. While loaded it is a kinematic body sitting on its launch place. Setup launches it:
// every physics step it flies straight at its target at the current MissileVelocity and goes off when
// the target is within HitDistance (TargetClose, then the hit effect); every frame it looks along its
// velocity. If it has not arrived after ExplosionCooldown seconds it vanishes (the vanish effect).
// Once its target is gone it no longer steers and its timer stops: it flies on with its last velocity
// and is removed without an effect when it leaves its flight bounds.
#include "engine/core/Math.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/Subject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/Missiles/MissileExplosionContext.h"
#include "game/Missiles/MissileSetupContext.h"

namespace engine::physics {
class Rigidbody;
}

namespace game::Missiles {

class Missile : public engine::scene::Component {
public:
    static constexpr float HitDistance = 1.0f;

    // fired once, when the missile reaches its target
    engine::rx::Subject<MissileExplosionContext> TargetClose;

    void Setup(const MissileSetupContext& missileSetupContext);
    // Goes off now: with the target, TargetClose and the hit effect; without, the vanish effect. Then the
    // missile's object is destroyed.
    void Explode(bool withTarget);

    engine::physics::Rigidbody* Rigidbody() const;
    engine::scene::GameObject* Target() const { return _missileSetupContext.Target.Get(); }
    bool IsSetup() const { return _isSetup; }
    bool HasExplosionTimer() const { return !_explosionDisposable.IsDisposed(); }

    // The world box a missile without a target may not leave (the arena with room around it).
    void SetFlightBounds(const engine::Vec3& min, const engine::Vec3& max) {
        _boundsMin = min;
        _boundsMax = max;
    }

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void SetExhaust(bool on);
    bool InsideFlightBounds(const engine::Vec3& p) const;

    engine::scene::Handle<engine::physics::Rigidbody> _rigidbody;
    MissileSetupContext _missileSetupContext;
    bool _isSetup = false;
    bool _exploded = false;
    engine::rx::Disposable _explosionDisposable;
    engine::Vec3 _boundsMin{-25, -10, -25}, _boundsMax{25, 30, 25};
};

} // namespace game::Missiles

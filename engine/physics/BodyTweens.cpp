/*
 * Builds tweens that drive a rigid body through a getter and a setter closure handed to the
 * TweenManager. The closures hold a Handle instead of the reference, because they run long after
 * the call and the body may be gone by then. In that case the getter gives a neutral value, the
 * setter does nothing and the SetTarget test reports the target dead.
 */
#include "engine/physics/BodyTweens.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Handle.h"
#include "engine/tween/TweenManager.h"

namespace engine::physics {

tween::Tween BodyTweens::DoMove(tween::TweenManager& tweens, Rigidbody& body, const Vec3& end,
                                float duration) {
    scene::Handle<Rigidbody> h(body);
    tween::Tween t = tweens.To([h]() -> Vec3 { return h ? h->Position() : Vec3(0); },
                               [h](const Vec3& v) {
                                   if (Rigidbody* b = h.Get())
                                       b->MovePosition(v);
                               },
                               end, duration);
    t.SetTarget([h] { return h.IsAlive(); });
    return t;
}

tween::Tween BodyTweens::DoMoveY(tween::TweenManager& tweens, Rigidbody& body, float endY, float duration) {
    scene::Handle<Rigidbody> h(body);
    tween::Tween t = tweens.To([h]() -> float { return h ? h->Position().y : 0.0f; },
                               [h](const float& y) {
                                   if (Rigidbody* b = h.Get()) {
                                       // x and z are read again at each step, not captured at the
                                       // start, so sideways motion from elsewhere is kept: a body
                                       // at (2, 1, 5) with y = 3 is sent to (2, 3, 5).
                                       Vec3 p = b->Position();
                                       b->MovePosition({p.x, y, p.z});
                                   }
                               },
                               endY, duration);
    t.SetTarget([h] { return h.IsAlive(); });
    return t;
}

tween::Tween BodyTweens::DoRotate(tween::TweenManager& tweens, Rigidbody& body, const Vec3& eulerEnd,
                                  float duration) {
    scene::Handle<Rigidbody> h(body);
    // The getter and setter work in quaternions while the end is in Euler angles, hence ToRotation
    // in place of To.
    tween::Tween t = tweens.ToRotation([h]() -> Quat { return h ? h->Rotation() : math::Identity(); },
                                       [h](const Quat& q) {
                                           if (Rigidbody* b = h.Get())
                                               b->MoveRotation(q);
                                       },
                                       eulerEnd, duration);
    t.SetTarget([h] { return h.IsAlive(); });
    return t;
}

} // namespace engine::physics

/*
 * Builds tweens that drive a transform's position, scale or rotation through the TweenManager
 * registered in its world's systems. The public functions each pass Targeted a small maker;
 * Targeted looks up the manager, takes a handle to the object and gives the maker a getter that
 * yields the transform or null. The maker's read and write callbacks go through that getter, and
 * the same handle decides whether the tween's target is alive.
 */
#include "engine/scene/TransformTweens.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

namespace engine::scene {

namespace {
tween::TweenManager* ManagerOf(Transform& t, const char* what) {
    auto* m = t.GetGameObject().GetWorld().Systems().Get<tween::TweenManager>();
    if (!m)
        log::Error("{0} on {1}: no TweenManager in the world's systems", what, t.GetGameObject().Name());
    return m;
}

// The transform is reached through its object's handle at every step, never kept as a raw pointer.
template <class Make>
tween::Tween Targeted(Transform& transform, const char* what, Make&& make) {
    tween::TweenManager* manager = ManagerOf(transform, what);
    if (!manager)
        return {};
    Handle<GameObject> handle(transform.GetGameObject());
    // Captures the handle by value, because the callbacks outlive this call and must not depend on
    // the reference passed in.
    auto get = [handle]() -> Transform* {
        GameObject* go = handle.Get();
        return go ? &go->GetTransform() : nullptr;
    };
    tween::Tween t = make(*manager, get);
    // The null checks in the callbacks remain necessary beside this, for a read or write that
    // comes after the object is gone.
    t.SetTarget([handle] { return handle.IsAlive(); });
    return t;
}
} // namespace

tween::Tween Move(Transform& transform, const Vec3& end, float duration) {
    // Capturing end and duration by reference works because Targeted runs the maker before it
    // returns; the callbacks that live on copy the getter instead.
    return Targeted(transform, "Move", [&](tween::TweenManager& m, auto get) {
        return m.To([get] { return get() ? get()->Position() : Vec3{}; },
                    [get](const Vec3& v) {
                        // SetPosition converts the world value through the current parent at each
                        // write, so the path stays in world space even while the parent moves.
                        if (Transform* t = get())
                            t->SetPosition(v);
                    },
                    end, duration);
    });
}

tween::Tween LocalMove(Transform& transform, const Vec3& end, float duration) {
    return Targeted(transform, "LocalMove", [&](tween::TweenManager& m, auto get) {
        return m.To([get] { return get() ? get()->LocalPosition() : Vec3{}; },
                    [get](const Vec3& v) {
                        // Writes the local value directly, so the object is carried along by a
                        // moving parent.
                        if (Transform* t = get())
                            t->SetLocalPosition(v);
                    },
                    end, duration);
    });
}

tween::Tween Scale(Transform& transform, const Vec3& end, float duration) {
    return Targeted(transform, "Scale", [&](tween::TweenManager& m, auto get) {
        return m.To(
            [get] {
                // Without an object the start value is unit scale rather than zero.
                return get() ? get()->LocalScale() : Vec3{1, 1, 1};
            },
            [get](const Vec3& v) {
                if (Transform* t = get())
                    t->SetLocalScale(v);
            },
            end, duration);
    });
}

tween::Tween Rotate(Transform& transform, const Vec3& eulerTarget, float duration) {
    return Targeted(transform, "Rotate", [&](tween::TweenManager& m, auto get) {
        return m.ToRotation([get] { return get() ? get()->Rotation() : math::Identity(); },
                            [get](const Quat& q) {
                                // SetRotation takes out the parent's current rotation at each
                                // write, so the target angles are world angles.
                                if (Transform* t = get())
                                    t->SetRotation(q);
                            },
                            eulerTarget, duration);
    });
}

tween::Tween LocalRotate(Transform& transform, const Vec3& eulerTarget, float duration) {
    return Targeted(transform, "LocalRotate", [&](tween::TweenManager& m, auto get) {
        return m.ToRotation([get] { return get() ? get()->LocalRotation() : math::Identity(); },
                            [get](const Quat& q) {
                                // The parent's rotation plays no part here, so the object keeps
                                // turning with its parent during the tween.
                                if (Transform* t = get())
                                    t->SetLocalRotation(q);
                            },
                            eulerTarget, duration);
    });
}

} // namespace engine::scene

#pragma once
// Owns and updates every tween, in creation order, in FramePhase::Tweens. Counting rule as for timers:
// a tween created in frame F first advances in frame F+1 by that frame's delta time (scaled unless
// SetUpdate(true)), accumulated in double precision; a tween created inside another tween's update or
// completion therefore first advances in the next frame.
#include "engine/core/FrameLoop.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/ValueTweens.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine::tween {

class TweenManager {
public:
    TweenManager(FrameLoop& loop, Time& time);
    ~TweenManager(); // kills what is left, without completion
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // float, Vec2, Vec3, Vec4, Color
    template <class T>
    Tween To(std::function<T()> getter, std::function<void(const T&)> setter, std::type_identity_t<T> end,
             float duration) {
        return Add(std::make_shared<detail::ValueTween<T>>(std::move(getter), std::move(setter),
                                                           std::move(end), duration));
    }
    // Template argument deduction from lambdas: To<float>([&] { return x; }, ...) or these overloads.
    Tween To(std::function<float()> getter, std::function<void(const float&)> setter, float end,
             float duration) {
        return To<float>(std::move(getter), std::move(setter), end, duration);
    }
    Tween To(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, Vec3 end,
             float duration) {
        return To<Vec3>(std::move(getter), std::move(setter), end, duration);
    }
    Tween To(std::function<Vec2()> getter, std::function<void(const Vec2&)> setter, Vec2 end,
             float duration) {
        return To<Vec2>(std::move(getter), std::move(setter), end, duration);
    }
    Tween To(std::function<Color()> getter, std::function<void(const Color&)> setter, Color end,
             float duration) {
        return To<Color>(std::move(getter), std::move(setter), end, duration);
    }

    // Rotation toward Euler angles (degrees), each angle the short way round from the start.
    Tween ToRotation(std::function<Quat()> getter, std::function<void(const Quat&)> setter, Vec3 eulerTarget,
                     float duration);
    // Rotation by spherical interpolation.
    Tween ToQuat(std::function<Quat()> getter, std::function<void(const Quat&)> setter, Quat end,
                 float duration);

    engine::tween::Sequence Sequence();

    // Kills every tween with this id; returns how many.
    int KillById(uint64_t id, bool complete = false);
    void KillAll(bool complete = false);

    size_t ActiveCount() const;

    struct Impl;

private:
    Tween Add(std::shared_ptr<detail::TweenCore> core);

    std::shared_ptr<Impl> _impl;
    FrameHook _hook;
};

} // namespace engine::tween

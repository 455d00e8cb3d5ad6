#pragma once
// The concrete tweens: a value of type T between its start (read on the first step) and an end,
// a rotation toward Euler angles, and a quaternion slerp.
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

#include <functional>
#include <utility>

namespace engine::tween::detail {

inline float Interpolate(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec2 Interpolate(const Vec2& a, const Vec2& b, float t) {
    return a + (b - a) * t;
}
inline Vec3 Interpolate(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}
inline Vec4 Interpolate(const Vec4& a, const Vec4& b, float t) {
    return a + (b - a) * t;
}
inline Color Interpolate(const Color& a, const Color& b, float t) {
    return Color::LerpUnclamped(a, b, t);
}

// What every accessor tween shares: how it reads and writes its target, and its length. Release drops the
// accessors so that a finished tween holds nothing of its target.
template <class T>
class AccessorTween : public TweenCore {
public:
    AccessorTween(std::function<T()> getter, std::function<void(const T&)> setter, float duration)
        : _getter(std::move(getter)), _setter(std::move(setter)), _duration(duration) {}

    double Duration() const override { return _duration > 0 ? _duration : 0; }
    void Release() override {
        TweenCore::Release();
        _getter = nullptr;
        _setter = nullptr;
    }

protected:
    std::function<T()> _getter;
    std::function<void(const T&)> _setter;

private:
    float _duration;
};

template <class T>
class ValueTween final : public AccessorTween<T> {
    using AccessorTween<T>::_getter;
    using AccessorTween<T>::_setter;

public:
    ValueTween(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration)
        : AccessorTween<T>(std::move(getter), std::move(setter), duration), _end(std::move(end)) {}

protected:
    void OnStart() override {
        if (_getter)
            _start = _getter();
    }
    void Apply(double t, int64_t) override {
        if (!_setter)
            return;
        if (t >= 1.0)
            _setter(_end);
        else
            _setter(Interpolate(_start, _end, float(this->Eased(t))));
    }

private:
    T _start{};
    T _end;
};

// Reads its start as Euler angles, moves each target angle by whole turns to within 180 degrees of it,
// writes Euler(start + (target - start) * ease) and Euler(target) at the end.
class RotationTween final : public AccessorTween<Quat> {
public:
    RotationTween(std::function<Quat()> getter, std::function<void(const Quat&)> setter, Vec3 eulerTarget,
                  float duration)
        : AccessorTween(std::move(getter), std::move(setter), duration), _target(eulerTarget) {}

protected:
    void OnStart() override {
        _start = _getter ? math::EulerAngles(_getter()) : Vec3{0, 0, 0};
        for (int i = 0; i < 3; ++i)
            _shifted[i] = _start[i] + math::DeltaAngle(_start[i], _target[i]);
    }
    void Apply(double t, int64_t) override {
        if (!_setter)
            return;
        if (t >= 1.0)
            _setter(math::Euler(_target));
        else
            _setter(math::Euler(Interpolate(_start, _shifted, float(Eased(t)))));
    }

private:
    Vec3 _target;
    Vec3 _start{0, 0, 0};
    Vec3 _shifted{0, 0, 0};
};

class QuatTween final : public AccessorTween<Quat> {
public:
    QuatTween(std::function<Quat()> getter, std::function<void(const Quat&)> setter, Quat end, float duration)
        : AccessorTween(std::move(getter), std::move(setter), duration), _end(end) {}

protected:
    void OnStart() override { _start = _getter ? _getter() : math::Identity(); }
    void Apply(double t, int64_t) override {
        if (!_setter)
            return;
        _setter(t >= 1.0 ? _end : math::Slerp(_start, _end, float(Eased(t))));
    }

private:
    Quat _start{1, 0, 0, 0};
    Quat _end;
};

} // namespace engine::tween::detail

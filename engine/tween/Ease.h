#pragma once
// Easing functions f(t) on 0..1 with f(0) = 0 and f(1) = 1. Out-quad is every tween's default.
#include <string_view>

namespace engine::tween {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
};

// t is clamped to 0..1 first.
float Evaluate(Ease ease, float t);
double Evaluate(Ease ease, double t);

// "OutQuad" -> Ease::OutQuad, for data assets; false when the name is unknown.
bool ParseEase(std::string_view name, Ease& out);

} // namespace engine::tween

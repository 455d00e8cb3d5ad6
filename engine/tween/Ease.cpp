/*
 * Turns a progress value into an eased one through one closed formula per curve, computed in
 * double, with the float overload as a thin wrapper. Name parsing turns a table index straight
 * into an enum value, so the table and the enum share one order.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine::tween {

double Evaluate(Ease ease, double t) {
    constexpr double pi = 3.14159265358979323846;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    double u = 1 - t;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - u * u;
    case Ease::InOutQuad:
        // The halves meet without a jump: at t = 0.5 the first would give 2 * 0.25 = 0.5 and the
        // second gives 1 - 2 * 0.25 = 0.5.
        return t < 0.5 ? 2 * t * t : 1 - 2 * u * u;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - u * u * u;
    case Ease::InOutCubic:
        return t < 0.5 ? 4 * t * t * t : 1 - 4 * u * u * u;
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        return 1 - u * u * u * u;
    case Ease::InOutQuart:
        return t < 0.5 ? 8 * t * t * t * t : 1 - 8 * u * u * u * u;
    case Ease::InSine:
        return 1 - std::cos(t * pi / 2);
    case Ease::OutSine:
        return std::sin(t * pi / 2);
    case Ease::InOutSine:
        return -(std::cos(pi * t) - 1) / 2;
    }
    return t;
}

float Evaluate(Ease ease, float t) {
    return float(Evaluate(ease, double(t)));
}

bool ParseEase(std::string_view name, Ease& out) {
    static constexpr std::string_view names[] = {
        "Linear",  "InQuad",   "OutQuad",    "InOutQuad", "InCubic", "OutCubic", "InOutCubic",
        "InQuart", "OutQuart", "InOutQuart", "InSine",    "OutSine", "InOutSine"};
    for (int i = 0; i < int(std::size(names)); ++i)
        if (names[i] == name) {
            // The table order must match Ease: "OutQuad" sits at index 2, as its enumerator does.
            // When nothing matches, out stays untouched.
            out = Ease(i);
            return true;
        }
    return false;
}

} // namespace engine::tween

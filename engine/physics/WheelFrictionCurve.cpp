/*
 * Evaluates a tyre friction curve piece by piece from the size of the slip; the sign is dropped,
 * so callers restore the direction.
 */
#include "engine/physics/WheelFrictionCurve.h"

#include <cmath>

namespace engine::physics {

float WheelFrictionCurve::Evaluate(float slip) const {
    float s = std::fabs(slip);
    if (!(s > 0))
        return 0;
    if (extremumSlip > 0 && s < extremumSlip) {
        float x = s / extremumSlip;
        return extremumValue * x * (2 - x);
    }
    // Also catches a curve with no falling part, which would divide by zero below.
    if (s >= asymptoteSlip || asymptoteSlip <= extremumSlip)
        return asymptoteValue;
    float x = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
    float h = x * x * (3 - 2 * x);
    return extremumValue + (asymptoteValue - extremumValue) * h;
}

} // namespace engine::physics

#pragma once
// Tyre friction as a function of slip (in m/s of sliding speed): rises from (0, 0) to
// (extremumSlip, extremumValue), falls to (asymptoteSlip, asymptoteValue) and stays there. The force is
// the curve's value x stiffness x the wheel's load.
namespace engine::physics {

struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    // Curve value (without stiffness) at |slip|. The rise is an ease-out parabola (steepest at 0, flat at
    // the extremum); the fall is a smooth step; both are continuous.
    float Evaluate(float slip) const;

    static WheelFrictionCurve Forward() { return {0.4f, 1.0f, 0.8f, 0.5f, 1.0f}; }
    static WheelFrictionCurve Sideways() { return {0.2f, 1.0f, 0.5f, 0.75f, 1.0f}; }
};

// The suspension spring: force = spring x (compression - rest) + damper x compression speed, where the
// rest compression is (1 - targetPosition) x suspensionDistance (targetPosition 1: the spring rests
// fully extended, 0: fully compressed).
struct JointSpring {
    float spring = 35000.0f;
    float damper = 4500.0f;
    float targetPosition = 0.5f;
};

} // namespace engine::physics

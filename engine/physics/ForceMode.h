#pragma once

namespace engine::physics {

// How AddForce/AddTorque change a body's velocity within one fixed step of dt seconds:
//   Force           v += F / m * dt      (mass-dependent, over the step)
//   Acceleration    v += a * dt          (mass-independent, over the step)
//   Impulse         v += J / m           (mass-dependent, at once)
//   VelocityChange  v += dv              (mass-independent, at once)
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

} // namespace engine::physics

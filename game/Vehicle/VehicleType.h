#pragma once
#include <cstdint>

namespace game::Vehicle {

// How many wheels the visible car has; with None the wheels are not spun.
enum class VehicleType : int32_t { FourWheels = 0, ThreeWheels = 1, TwoWheels = 2, None = 3 };

} // namespace game::Vehicle

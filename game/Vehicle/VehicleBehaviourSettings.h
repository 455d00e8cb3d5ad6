#pragma once
// Tuning of the arcade car model, a data asset (assets/VehicleBehaviourSettings.json). The defaults here
// are the record's own values; the shipped asset holds the game's tuning (docs/arena-and-car.md).
// Every field may be left out of the file; a present value outside its range is a load error.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::assets {
class AssetReader;
}

namespace game::Vehicle {

struct VehicleBehaviourSettings {
    float acceleration = 5;             // 1..50, rate of the speed smoothing (per second)
    float maxSpeed = 30;                // 1..50, desired speed while accelerating
    float breakSpeed = 5;               // 1..15, taken off the desired speed by one brake call at speed
    float boostSpeed = 60;              // 0.1..200, desired speed while boosting
    float maxSpeedToStartReverse = 150; // 1..500, squared speed at or below which braking reverses
    float steering = 80;                // 20..200, turn amount for full steering input
    float maxStrafingSpeed = 15;        // 1..40, sideways speed for full strafing input (doubled)
    float gravity = 10;        // 0..60, extra downward velocity change per physics step off the floor
    float drift = 1;           // 0..1, sideways grip: 0 keeps 90 % per physics step, 1 keeps all
    float vehicleBodyTilt = 0; // 0..3, factor on the body's roll while turning (0 means 1)
    float forwardTilt = 8;     // 0..10, divisor of the body's pitch from speed (0: no pitch)
    float angularDrag = -1;    // the sphere's angular drag; exactly -1 keeps the body's own
    bool turnInAir = true;
    bool turnWhenStationary = true;
    bool twoWheelTilt = false; // carried in the asset; no step reads it
    bool stopSlopeSlide = true;
    uint32_t groundMask = 1; // layers that count as floor for the ground rays

    // Reads a settings text; nullopt on success (values written into `out`), else a message naming the
    // file, the field and what was expected (`out` untouched).
    static std::optional<std::string> LoadFromText(std::string_view text, const std::string& fileName,
                                                   VehicleBehaviourSettings& out);
    static std::optional<std::string> LoadFromFile(const std::string& path, VehicleBehaviourSettings& out);
};

void ReadAsset(engine::assets::AssetReader& r, VehicleBehaviourSettings& s);

} // namespace game::Vehicle

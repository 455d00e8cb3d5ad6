// Any car-tuning text must load or be refused with a message, never crash; a refused text leaves the
// record as it was, an accepted one holds only finite values.
#include "game/Vehicle/VehicleBehaviourSettings.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using game::Vehicle::VehicleBehaviourSettings;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    VehicleBehaviourSettings settings;
    auto error = VehicleBehaviourSettings::LoadFromText(text, "VehicleBehaviourSettings.json", settings);
    if (error) {
        VehicleBehaviourSettings defaults;
        if (error->empty() || settings.maxSpeed != defaults.maxSpeed ||
            settings.steering != defaults.steering || settings.groundMask != defaults.groundMask)
            std::abort();
        return 0;
    }
    for (float v :
         {settings.acceleration, settings.maxSpeed, settings.breakSpeed, settings.boostSpeed,
          settings.maxSpeedToStartReverse, settings.steering, settings.maxStrafingSpeed, settings.gravity,
          settings.drift, settings.vehicleBodyTilt, settings.forwardTilt, settings.angularDrag})
        if (!std::isfinite(v))
            std::abort();
    if (settings.maxSpeed < 1 || settings.maxSpeed > 50 || settings.drift < 0 || settings.drift > 1 ||
        settings.steering < 20 || settings.steering > 200)
        std::abort();
    return 0;
}

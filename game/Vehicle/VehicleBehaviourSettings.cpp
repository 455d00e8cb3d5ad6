/*
 * Loads the car's tuning from JSON text or a file. The file path is a thin step in front of the
 * text path: both parse the JSON, read each field against its range into a temporary record, and
 * hand that record over only if the reader reports no error.
 */
#include "game/Vehicle/VehicleBehaviourSettings.h"

#include "engine/assets/AssetReader.h"

#include <cstdint>
#include <vector>

namespace game::Vehicle {

void ReadAsset(engine::assets::AssetReader& r, VehicleBehaviourSettings& s) {
    // A default-constructed record supplies the fallbacks, so the header's member initialisers are
    // the single place to change a default.
    const VehicleBehaviourSettings d;
    r.Range("acceleration", s.acceleration, 1.0f, 50.0f, d.acceleration);
    r.Range("maxSpeed", s.maxSpeed, 1.0f, 50.0f, d.maxSpeed);
    r.Range("breakSpeed", s.breakSpeed, 1.0f, 15.0f, d.breakSpeed);
    r.Range("boostSpeed", s.boostSpeed, 0.1f, 200.0f, d.boostSpeed);
    r.Range("maxSpeedToStartReverse", s.maxSpeedToStartReverse, 1.0f, 500.0f, d.maxSpeedToStartReverse);
    r.Range("steering", s.steering, 20.0f, 200.0f, d.steering);
    r.Range("maxStrafingSpeed", s.maxStrafingSpeed, 1.0f, 40.0f, d.maxStrafingSpeed);
    r.Range("gravity", s.gravity, 0.0f, 60.0f, d.gravity);
    r.Range("drift", s.drift, 0.0f, 1.0f, d.drift);
    r.Range("vehicleBodyTilt", s.vehicleBodyTilt, 0.0f, 3.0f, d.vehicleBodyTilt);
    r.Range("forwardTilt", s.forwardTilt, 0.0f, 10.0f, d.forwardTilt);
    // The lower bound is -1 rather than 0 to admit the marker that keeps the body's own drag.
    r.Range("angularDrag", s.angularDrag, -1.0f, 1000.0f, d.angularDrag);
    r.Field("turnInAir", s.turnInAir, d.turnInAir);
    r.Field("turnWhenStationary", s.turnWhenStationary, d.turnWhenStationary);
    r.Field("twoWheelTilt", s.twoWheelTilt, d.twoWheelTilt);
    r.Field("stopSlopeSlide", s.stopSlopeSlide, d.stopSlopeSlide);
    // Read as a 64-bit integer so that the range test comes before narrowing; cast directly, -1
    // would wrap round to a mask with every layer set.
    int64_t mask = d.groundMask;
    if (r.Range("groundMask", mask, int64_t(0), int64_t(UINT32_MAX), int64_t(d.groundMask)))
        s.groundMask = uint32_t(mask);
}

std::optional<std::string> VehicleBehaviourSettings::LoadFromText(std::string_view text,
                                                                  const std::string& fileName,
                                                                  VehicleBehaviourSettings& out) {
    nlohmann::json json;
    if (auto error = engine::assets::ParseAssetObject(text, fileName,
                                                      "an object of vehicle settings at the top", json))
        return error;
    engine::assets::AssetReader reader(json, fileName);
    VehicleBehaviourSettings read; // `out` changes only when the whole text validates
    ReadAsset(reader, read);
    // Checked once after all the fields, because ReadAsset itself returns nothing and the reader
    // holds the outcome.
    if (!reader.Ok())
        return reader.Message();
    out = read;
    return std::nullopt;
}

std::optional<std::string> VehicleBehaviourSettings::LoadFromFile(const std::string& path,
                                                                  VehicleBehaviourSettings& out) {
    std::string text;
    if (auto error = engine::assets::ReadAssetFile(path, text))
        return error;
    // The path doubles as the file name shown in error messages.
    return LoadFromText(text, path, out);
}

} // namespace game::Vehicle

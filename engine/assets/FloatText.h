#pragma once
// Floats in JSON: the shortest text that reads back as the same 32-bit value. nlohmann prints the double
// a float widens to (0.1f -> 0.10000000149011612), so records that hold floats write them through here.
//
//   FloatToJson(0.1f) == "0.1", FloatToJson(1.0f) == "1", FloatToJson(1e20f) == "1e+20"
//   FloatJson(0.1f) is a JSON number that nlohmann dumps as "0.1" (and 1.0f as "1.0").
// JSON has no NaN or infinity: those write as 0.
#include <nlohmann/json.hpp>

#include <string>

namespace engine::assets {

std::string FloatToJson(float value);
nlohmann::json FloatJson(float value);

} // namespace engine::assets

#pragma once
// Floats in JSON: the shortest text that reads back as the same 32-bit value. nlohmann prints the double
// a float widens to (0.1f -> 0.10000000149011612), and even for a double holding 0.1 its printer is only
// nearly shortest (about 0.7% of floats come out longer). So:
//
//   FloatToJson(0.1f) == "0.1", FloatToJson(1.0f) == "1", FloatToJson(1e20f) == "1e+20"
//   FloatJson(f)      a JSON number holding the double nearest FloatToJson(f)'s text
//   DumpJson(j)       compact text like j.dump(), but every float token is the shortest text of its double,
//                     so DumpJson(FloatJson(f)) == FloatToJson(f) exactly; bad UTF-8 is replaced, never
//                     thrown
//
// Records that hold floats build their JSON with FloatJson and write it with DumpJson.
// JSON has no NaN or infinity: those write as 0.
#include <nlohmann/json.hpp>

#include <string>

namespace engine::assets {

std::string FloatToJson(float value);
nlohmann::json FloatJson(float value);
std::string DumpJson(const nlohmann::json& value);
std::string DumpJson(const nlohmann::ordered_json& value);

// The double nearest a decimal text such as FloatToJson's (0 when it does not read). From from_chars
// where the C++ library has its floating-point form, else ParseDecimalStream: a stream in the classic
// locale, which reads the same correctly rounded value (the page build's library has no such from_chars).
double ParseDecimal(const std::string& text);
double ParseDecimalStream(const std::string& text);

} // namespace engine::assets

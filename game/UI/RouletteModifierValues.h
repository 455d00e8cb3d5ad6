#pragma once
// The reward roulette's sector table (assets/RouletteModifierValues.json): entries of a needle-angle
// measure and the whole multiplier of the sector that starts there, listed by descending angle.
//
//   {"Values": [{"Angle": 45, "Modifier": 2}, {"Angle": 15, "Modifier": 3}, ...]}
//
// GetClosestModifier(measure) is the first entry whose Angle is below the measure, or the first entry
// when none is: with descending angles, the sector whose lower edge lies nearest below the needle.
// Checked at load: at least one entry, angles in -75..75 and strictly descending, multipliers 2..8.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::UI {

struct RouletteModifierValue {
    float Angle = 0;
    int Modifier = 2;
};

class RouletteModifierValuesDictionary {
public:
    static constexpr float MinAngle = -75, MaxAngle = 75;
    static constexpr int MinModifier = 2, MaxModifier = 8;

    std::vector<RouletteModifierValue> Values;

    // 0 for an empty table (the load never gives one).
    int GetClosestModifier(float angle) const;

    // nullopt, or the message naming the file, the field and what was expected (the table is unchanged).
    static std::optional<std::string> LoadFromText(std::string_view text, const std::string& fileName,
                                                   RouletteModifierValuesDictionary& out);
    static std::optional<std::string> LoadFromFile(const std::string& path,
                                                   RouletteModifierValuesDictionary& out);
};

} // namespace game::UI

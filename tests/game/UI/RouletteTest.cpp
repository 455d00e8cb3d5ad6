// The roulette's sector table: the lookup and the asset's checks.
#include "game/UI/RewardRoulette.h"
#include "game/UI/RouletteModifierValues.h"

#include <gtest/gtest.h>

using game::UI::RewardRoulette;
using game::UI::RouletteModifierValuesDictionary;

namespace {

// Checks how the roulette turns a needle's measure into a modifier, how a measure converts back to
// a rotation, and how the table loads from JSON text. Table() serves the lookup test with angles
// in falling order, the order the loader demands, because the lookup takes the first entry that
// lies below the measure.
RouletteModifierValuesDictionary Table() {
    RouletteModifierValuesDictionary table;
    table.Values = {{45, 2}, {15, 3}, {-15, 5}, {-45, 3}, {-75, 2}};
    return table;
}

} // namespace

TEST(RouletteModifierValues, TheFirstEntryBelowTheMeasureOrTheFirstEntryWhenNoneIs) {
    // Below is strict: 15.01 passes 45 and stops at 15, giving 3, while exactly 15 goes on to -15
    // and gives 5.
    const auto table = Table();
    const std::pair<float, int> cases[] = {
        {20, 3},  {15.01f, 3}, {15, 5}, {0, 5},      {-20, 3},
        {-50, 2}, {-70, 2},    {50, 2}, {69.76f, 2}, {-80, 2}, // below every entry: the first entry
    };
    for (auto [measure, modifier] : cases)
        EXPECT_EQ(table.GetClosestModifier(measure), modifier) << measure;
}

TEST(RouletteModifierValues, TheNeedlesMeasureAndTheDialsEdgesAreInverses) {
    // the measure of a needle turned by theta is 114.59156 sin(theta / 2): 29.658 at 30, 69.759 at 75
    EXPECT_NEAR(RewardRoulette::RotationForMeasure(29.658f), 30, 0.01f);
    EXPECT_NEAR(RewardRoulette::RotationForMeasure(69.759f), 75, 0.01f);
    // The sign carries through: sin(-30 degrees) is -0.5, and half of 114.59156 is 57.296.
    EXPECT_NEAR(RewardRoulette::RotationForMeasure(-57.296f), -60, 0.01f);
    EXPECT_EQ(RewardRoulette::RotationForMeasure(0), 0);
}

TEST(RouletteModifierValues, TheAssetIsCheckedAndABadOneNamesTheFileAndTheField) {
    RouletteModifierValuesDictionary table;
    // The loader returns an error text, or nothing on success, hence the false.
    ASSERT_FALSE(RouletteModifierValuesDictionary::LoadFromText(
        R"({"Values": [{"Angle": 45, "Modifier": 2}, {"Angle": -15, "Modifier": 8}]})", "R.json", table));
    EXPECT_EQ(table.Values.size(), 2u);
    EXPECT_EQ(table.Values[1].Modifier, 8);

    // Each row pairs a bad text with a piece its error must contain. Entries count from 0, so an
    // angle that rises or repeats is blamed on the second one, Values[1]. Modifier 8 loaded above,
    // while 9 and 1 are refused.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"Values": []})", "R.json: Values: expected at least one entry"},
        {R"({})", "R.json: Values"},
        {R"({"Values": [{"Angle": 15, "Modifier": 2}, {"Angle": 45, "Modifier": 3}]})", "Values[1].Angle"},
        {R"({"Values": [{"Angle": 15, "Modifier": 2}, {"Angle": 15, "Modifier": 3}]})", "Values[1].Angle"},
        {R"({"Values": [{"Angle": 80, "Modifier": 2}]})", "Values[0].Angle"},
        {R"({"Values": [{"Angle": 0, "Modifier": 9}]})", "Values[0].Modifier"},
        {R"({"Values": [{"Angle": 0, "Modifier": 1}]})", "Values[0].Modifier"},
        {R"({"Values": [{"Angle": 0}]})", "Values[0].Modifier"},
        {R"({"Values": [3]})", "Values[0]"},
        {R"([1, 2])", "R.json"},
    };
    for (auto [text, mentions] : bad) {
        // A fresh copy for each case, so its two entries show whether this load alone touched the
        // table.
        RouletteModifierValuesDictionary kept = table;
        auto error = RouletteModifierValuesDictionary::LoadFromText(text, "R.json", kept);
        ASSERT_TRUE(error) << text;
        EXPECT_NE(error->find(mentions), std::string::npos) << *error;
        EXPECT_EQ(kept.Values.size(), 2u) << "a bad table changes nothing";
    }
}

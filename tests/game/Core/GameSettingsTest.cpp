/*
 * Feeds settings texts and files to the loader and checks values, error messages and what stays
 * untouched on failure. A text is validated as a whole before anything is applied, so one bad
 * field leaves the target object as it was. The input speed curve is the one field the small texts
 * here must carry; the others fall back to defaults. Reloading works on the same object, so
 * subscribers to an observable setting see the new value without subscribing again.
 */
#include "game/Core/GameSettings.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using game::Core::GameSettings;

namespace {

// A small valid curve from (0, 0) to (1, 1). The second key omits its tangents, so each load that
// succeeds with it also shows that they are optional.
const std::string Curve =
    R"({"Keys":[{"Time":0,"Value":0,"InTangent":0,"OutTangent":1},{"Time":1,"Value":1}]})";

// The fields are pasted in as raw JSON, and no curve is added, so a caller that wants a valid text
// must supply one. The error cases use this to leave it out.
std::string WithMovement(const std::string& movementFields) {
    return R"({"MovementSettings":{)" + movementFields + "}}";
}
std::string Minimal() {
    return WithMovement(R"("InputSpeedFunction":)" + Curve);
}
// a minimal text plus one more top-level field
std::string With(const std::string& field) {
    // The field must be a complete name and value pair: it is followed by a comma, so an empty
    // string would make the JSON itself invalid.
    return R"({)" + field + R"(,"MovementSettings":{"InputSpeedFunction":)" + Curve + "}}";
}

} // namespace

TEST(GameSettings, FieldsLeftOutKeepTheirDefaults) {
    GameSettings s;
    auto error = GameSettings::LoadFromText(Minimal(), "GameSettings.json", s);
    ASSERT_FALSE(error) << *error;
    EXPECT_FALSE(s.TestSoloMode);
    EXPECT_FALSE(s.WithTutorial);
    EXPECT_EQ(s.StartLevelId(), 1);
    EXPECT_EQ(s.StartSubLevelId(), 1);
    EXPECT_EQ(s.StartMoney, 5000);
    EXPECT_EQ(s.MissileVelocity().Value(), 7.0f);
    EXPECT_EQ(s.ShootCooldown(), 0.5f);
    EXPECT_EQ(s.MissileImpactPower(), 800.0f);
    EXPECT_EQ(s.DelayBetweenLift(), 6.0f);
    EXPECT_EQ(s.TimeToFall(), 0.5f);
    EXPECT_EQ(s.StunCooldown(), 1.5f);
    EXPECT_EQ(s.BotsDifficultyRaycastLenghtModifiers(), (std::array<float, 4>{1.0f, 1.2f, 1.3f, 1.4f}));
    EXPECT_EQ(s.ChanceOfFalseChoosingDirection(), 50);
    EXPECT_EQ(s.SkinWatchRewardAmount(), 200);
    EXPECT_EQ(s.TestValue, 1.0f);
    const auto& m = s.MovementSettings();
    EXPECT_EQ(m.ForwardSpeed(), 150.0f);
    EXPECT_EQ(m.JumpCooldown(), 1.2f);
    EXPECT_EQ(m.BorderAvoidSteerMultiplier(), 1.5f);
    EXPECT_EQ(m.InputSpeedFunction().Keys().size(), 2u);
    EXPECT_FLOAT_EQ(m.InputSpeedFunction().Evaluate(1.0f), 1.0f);
}

TEST(GameSettings, ReadsGivenValuesWithIntegerOrFloatTokens) {
    GameSettings s;
    // Whole numbers are given for float settings (9 for the missile velocity, 1 to 3 in the array)
    // beside real float tokens. The unknown object must be ignored, not rejected.
    std::string text =
        R"({"WithTutorial":true,"StartMoney":300,"MissileVelocity":9,"TimeToLift":0.75,)"
        R"("BotsDifficultyRaycastLenghtModifiers":[1,2,3,4.5],"ChanceOfFalseChoosingDirection":100,)"
        R"("Unknown":{"x":1},"MovementSettings":{"MaxSpeed":12.5,"InputSpeedFunction":)" +
        Curve + "}}";
    ASSERT_FALSE(GameSettings::LoadFromText(text, "GameSettings.json", s));
    EXPECT_TRUE(s.WithTutorial);
    EXPECT_EQ(s.StartMoney, 300);
    EXPECT_EQ(s.MissileVelocity().Value(), 9.0f);
    EXPECT_EQ(s.TimeToLift(), 0.75f);
    EXPECT_EQ(s.BotsDifficultyRaycastLenghtModifiers()[3], 4.5f);
    EXPECT_EQ(s.ChanceOfFalseChoosingDirection(), 100);
    EXPECT_EQ(s.MovementSettings().MaxSpeed(), 12.5f);
}

// Each text breaks one rule, and the message must lead to the place: the field path, with an index
// inside arrays, and for many rows the accepted range as well.
TEST(GameSettings, InvalidTextsNameFileFieldAndExpectationAndChangeNothing) {
    struct Case {
        std::string text, expectedPart;
    };
    // Several rows sit right at a limit. The chance accepts 1 to 100, so 0 and 101 are tried, and
    // an array of three misses the required four by one. 2147483647 still fits an int, so it is
    // the range check that refuses it. The row of 100 brackets is balanced, so the complaint is
    // about depth and not about syntax.
    const Case cases[] = {
        {"{}", "GameSettings.json: MovementSettings.InputSpeedFunction: expected a value"},
        {WithMovement(R"("MaxSpeed":3)"), "MovementSettings.InputSpeedFunction: expected a value"},
        {WithMovement(R"("InputSpeedFunction":{"Keys":[]})"),
         "MovementSettings.InputSpeedFunction: expected a curve with at least one key"},
        {WithMovement(R"("InputSpeedFunction":{"Keys":[{"Value":1}]})"), "InputSpeedFunction.Keys[0].Time"},
        {With(R"("ChanceOfFalseChoosingDirection":0)"),
         "ChanceOfFalseChoosingDirection: expected a number in 1..100"},
        {With(R"("ChanceOfFalseChoosingDirection":101)"), "ChanceOfFalseChoosingDirection"},
        {With(R"("BotsDifficultyRaycastLenghtModifiers":[1,1.2,1.3])"),
         "BotsDifficultyRaycastLenghtModifiers: expected exactly 4"},
        {With(R"("BotsDifficultyRaycastLenghtModifiers":[1,1.2,0,1.4])"),
         "BotsDifficultyRaycastLenghtModifiers[2]"},
        {With(R"("TimeToFall":-0.5)"), "TimeToFall: expected a number in 0.."},
        {With(R"("StartLevelId":2147483647)"), "StartLevelId: expected a number in 1..100000000"},
        {WithMovement(R"("DriftTime":-1,"InputSpeedFunction":)" + Curve), "MovementSettings.DriftTime"},
        {With(R"("StartSubLevelId":11)"), "StartSubLevelId"},
        {With(R"("StartMoney":"lots")"), "StartMoney"},
        {R"({"MovementSettings":3})", "MovementSettings: expected an object"},
        {"[1]", "expected an object of settings"},
        {R"({"MovementSettings":)", "GameSettings.json: expected valid JSON"},
        {std::string(100, '[') + std::string(100, ']'), "nested"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh object per case keeps one row's result from hiding in the next, and makes the
        // defaults below the known state before loading.
        GameSettings s;
        auto error = GameSettings::LoadFromText(c.text, "GameSettings.json", s);
        ASSERT_TRUE(error);
        EXPECT_NE(error->find(c.expectedPart), std::string::npos) << *error;
        EXPECT_EQ(s.ChanceOfFalseChoosingDirection(), 50);
        EXPECT_EQ(s.TimeToFall(), 0.5f);
        // Many rows contain a valid curve beside the bad field, so an empty curve here shows that
        // not even the good parts were copied.
        EXPECT_TRUE(s.MovementSettings().InputSpeedFunction().Empty());
    }
}

TEST(GameSettings, ReloadUpdatesInPlaceOnlyWhenTheNewFileValidates) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time from overwriting each other's
    // file.
    fs::path path = fs::temp_directory_path() / ("hd_settings_" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the loader opens the file.
    auto write = [&](const std::string& text) { std::ofstream(path, std::ios::trunc) << text; };

    write(With(R"("MissileVelocity":8,"TimeToFall":0.25)"));
    GameSettings s;
    ASSERT_FALSE(GameSettings::LoadFromFile(path.string(), s));
    std::vector<float> seen;
    // Subscribing delivers the current value at once, which is why the list begins with 8 before
    // any reload.
    auto sub = s.MissileVelocity().Subscribe([&](float v) { seen.push_back(v); });

    write(With(R"("MissileVelocity":11,"TimeToFall":0.3)"));
    EXPECT_TRUE(s.Reload(path.string()));
    EXPECT_EQ(s.TimeToFall(), 0.3f);
    EXPECT_EQ(seen, (std::vector<float>{8.0f, 11.0f})); // the same holder told its follower

    // Created after the successful reload, so the single line expected below belongs to the
    // rejected one.
    engine::log::CaptureSink log;
    // The velocity of 20 is valid and only the fall time is wrong. Neither may be applied, and the
    // velocity's subscriber must not be told of a value that was refused.
    write(With(R"("MissileVelocity":20,"TimeToFall":-1)"));
    EXPECT_FALSE(s.Reload(path.string()));
    EXPECT_EQ(s.TimeToFall(), 0.3f);
    EXPECT_EQ(s.MissileVelocity().Value(), 11.0f);
    EXPECT_EQ(seen.size(), 2u);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::log::Level::Error);
    EXPECT_NE(log.Lines()[0].text.find("TimeToFall"), std::string::npos) << log.Lines()[0].text;

    fs::remove(path);
    // A missing file counts as a failed reload: it returns false and the last good values stay.
    EXPECT_FALSE(s.Reload(path.string()));
    EXPECT_EQ(s.TimeToFall(), 0.3f);
}

TEST(GameSettings, ShippedAssetLoadsWithTutorialAndACurve) {
    GameSettings s;
    // The path is relative, so the test must run from the directory that holds the assets folder.
    auto error = GameSettings::LoadFromFile("assets/GameSettings.json", s);
    ASSERT_FALSE(error) << *error;
    EXPECT_TRUE(s.WithTutorial);
    EXPECT_FALSE(s.TestSoloMode);
    EXPECT_FALSE(s.TestOnlyBotMode);
    const auto& curve = s.MovementSettings().InputSpeedFunction();
    ASSERT_GE(curve.Keys().size(), 2u);
    EXPECT_NEAR(curve.Evaluate(0.0f), 0.0f, 1e-4);
    EXPECT_NEAR(curve.Evaluate(1.0f), 1.0f, 1e-4);
    // a response curve: it never turns back as the deflection grows
    float last = curve.Evaluate(0.0f);
    // Samples the curve in steps of 0.01 and allows 1e-5 for float rounding. A dip that lies
    // between two samples would go unnoticed.
    for (int i = 1; i <= 100; ++i) {
        float v = curve.Evaluate(i / 100.0f);
        EXPECT_GE(v, last - 1e-5f) << i;
        last = v;
    }
}

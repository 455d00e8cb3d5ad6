/*
 * Checks how JSON text becomes typed records and a list of errors. ReadText passes a text to
 * ReadAssetText, which works through the ReadAsset overloads below, one for each record type,
 * nested ones included. Most error tests change one spot of the Good text with Replace and compare
 * the field path and wording that come back. Others go to the JSON layer beneath, with its limits
 * on depth and size, and to randomly damaged text.
 */
#include "engine/assets/AssetReader.h"
#include "engine/assets/JsonText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

using namespace engine;
using namespace engine::assets;

namespace test {

struct BotEntry {
    std::string Name;
    int AmountToSpawn = 1;
};
struct Level {
    float LiftDelay = 5;
    std::vector<BotEntry> Bots;
};
struct Settings {
    float Speed = 0;
    int Lives = 3;
    bool Tutorial = false;
    Color Tint;
    Vec3 Spawn{0, 0, 0};
    AnimationCurve Curve;
    std::vector<Level> Levels;
    std::vector<float> Steps;
};

// The overloads share a namespace with their records so that argument-dependent lookup finds them
// from the reader's templates.
void ReadAsset(AssetReader& r, BotEntry& b) {
    r.Require("Name", b.Name);
    // The last argument is the default, which also stands in for a refused value: 21 gives an
    // error and leaves 1.
    r.Range("AmountToSpawn", b.AmountToSpawn, 0, 20, 1);
}
void ReadAsset(AssetReader& r, Level& l) {
    r.Field("LiftDelay", l.LiftDelay, 5.0f);
    r.Field("Bots", l.Bots);
}
void ReadAsset(AssetReader& r, Settings& s) {
    // No default is passed here, which makes the field required: the case that renames it to
    // Speeds expects an error.
    r.Range("Speed", s.Speed, 0.0f, 100.0f);
    r.Field("Lives", s.Lives, 3);
    r.Field("Tutorial", s.Tutorial);
    r.Field("Tint", s.Tint);
    r.Field("Spawn", s.Spawn);
    r.Require("Curve", s.Curve);
    r.Field("Levels", s.Levels);
    r.Field("Steps", s.Steps);
}

} // namespace test

namespace {

// Some gaps are deliberate: the first level has no LiftDelay, the second key no tangents, and
// Unknown has no matching field. The error cases search for exact pieces of this text, so a change
// in its spacing breaks them.
const char* Good = R"({
  "Speed": 12, "Lives": 4.0, "Tutorial": true, "Unknown": {"ignored": [1, 2]},
  "Tint": "#ff800080", "Spawn": {"x": 1, "y": 2.5, "z": -3},
  "Curve": {"Keys": [{"Time": 0, "Value": 0, "InTangent": 0, "OutTangent": 1}, {"Time": 1, "Value": 1}]},
  "Levels": [{"Bots": [{"Name": "a", "AmountToSpawn": 2}]}, {"LiftDelay": 7, "Bots": []}],
  "Steps": [1, 2.5]
})";

std::vector<AssetError> ReadText(const std::string& text, test::Settings& s) {
    std::vector<AssetError> errors;
    ReadAssetText(text, "GameSettings.json", s, errors);
    return errors;
}

// Changes the first occurrence only. When the piece is not found, the check fails and replace then
// throws on the npos position, so a case that no longer fits Good cannot pass unnoticed.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

} // namespace

TEST(AssetReader, ReadsATypedRecordWithDefaultsNestedRecordsAndArrays) {
    test::Settings s;
    auto errors = ReadText(Good, s);
    ASSERT_TRUE(errors.empty()) << errors.front().Message();
    EXPECT_FLOAT_EQ(s.Speed, 12);
    EXPECT_EQ(s.Lives, 4); // a float token holding a whole number
    EXPECT_TRUE(s.Tutorial);
    // The colour's last byte is alpha: in ff800080 green and alpha are both hex 80, which is 128.
    EXPECT_FLOAT_EQ(s.Tint.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(s.Tint.a, 128 / 255.0f);
    EXPECT_EQ(s.Spawn, Vec3(1, 2.5f, -3));
    ASSERT_EQ(s.Curve.Keys().size(), 2u);
    EXPECT_FLOAT_EQ(s.Curve.Keys()[0].outTangent, 1);
    EXPECT_FLOAT_EQ(s.Curve.Keys()[1].inTangent, 0); // tangents default to 0
    ASSERT_EQ(s.Levels.size(), 2u);
    EXPECT_FLOAT_EQ(s.Levels[0].LiftDelay, 5);
    EXPECT_EQ(s.Levels[0].Bots[0].AmountToSpawn, 2);
    EXPECT_FLOAT_EQ(s.Levels[1].LiftDelay, 7);
    EXPECT_EQ(s.Steps, (std::vector<float>{1, 2.5f}));
}

TEST(AssetReader, ErrorsNameTheFileTheFieldPathAndWhatWasExpected) {
    struct Case {
        std::string from, to, field, expected;
    };
    // Each edit breaks one thing and must give exactly one error, so a bad field may not set off
    // others. 3000000000 is over the 32-bit maximum of 2147483647, and 1e300 fits a double but not
    // a float, which ends near 3.4e38.
    const std::vector<Case> cases = {
        {"\"AmountToSpawn\": 2", "\"AmountToSpawn\": \"two\"", "Levels[0].Bots[0].AmountToSpawn",
         "a whole number, not a string"},
        {"\"AmountToSpawn\": 2", "\"AmountToSpawn\": 21", "Levels[0].Bots[0].AmountToSpawn",
         "a number in 0..20"},
        {"\"Name\": \"a\", ", "", "Levels[0].Bots[0].Name", "a value (required field is missing)"},
        {"\"Speed\": 12", "\"Speed\": -1", "Speed", "a number in 0..100"},
        {"\"Speed\": 12", "\"Speeds\": 12", "Speed", "a value (required field is missing)"},
        {"\"Lives\": 4.0", "\"Lives\": 4.5", "Lives", "a whole number in the 32-bit range"},
        {"\"Lives\": 4.0", "\"Lives\": 3000000000", "Lives", "a whole number in the 32-bit range"},
        {"\"Tutorial\": true", "\"Tutorial\": 1", "Tutorial", "true or false, not a number"},
        {"\"#ff800080\"", "\"#ff80zz\"", "Tint", "a colour \"#rrggbb\" or \"#rrggbbaa\""},
        {"\"y\": 2.5, ", "", "Spawn.y", "a value (required field is missing)"},
        {"{\"Time\": 1, ", "{", "Curve.Keys[1].Time", "a value (required field is missing)"},
        {"\"Levels\": [", "\"Levels\": [7, ", "Levels[0]", "an object"},
        {"\"Steps\": [1, 2.5]", "\"Steps\": {}", "Steps", "an array"},
        {"\"Speed\": 12", "\"Speed\": 1e300", "Speed", "a number in the float range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field + " <- " + c.to);
        test::Settings s;
        auto errors = ReadText(Replace(Good, c.from, c.to), s);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].file, "GameSettings.json");
        EXPECT_EQ(errors[0].field, c.field);
        EXPECT_EQ(errors[0].expected, c.expected);
    }
    test::Settings s;
    auto errors = ReadText(Replace(Good, "\"AmountToSpawn\": 2", "\"AmountToSpawn\": 21"), s);
    EXPECT_EQ(errors[0].Message(),
              "GameSettings.json: Levels[0].Bots[0].AmountToSpawn: expected a number in 0..20");
    EXPECT_EQ(s.Levels[0].Bots[0].AmountToSpawn, 1); // the default, never the bad value
}

TEST(AssetReader, EveryProblemIsCollected) {
    test::Settings s;
    auto errors = ReadText(R"({"Speed": "fast", "Lives": [], "Curve": {"Keys": 3}})", s);
    // The absent Tutorial, Tint and other optional fields add no errors.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].field, "Speed");
    EXPECT_EQ(errors[1].field, "Lives");
    EXPECT_EQ(errors[2].field, "Curve.Keys");
}

TEST(AssetReader, WholeTextProblems) {
    struct Case {
        std::string text, expectedStart;
    };
    // 65 brackets are one level too deep, and the last text is one byte over the cap. Being all
    // spaces it is not valid JSON either, so the size has to be checked before parsing.
    const std::vector<Case> cases = {
        {"[1, 2]", "an object"},
        {"{\"Speed\": ", "valid JSON"},
        {"", "valid JSON"},
        {std::string(65, '[') + std::string(65, ']'), "JSON nested at most 64 levels deep"},
        {std::string(JsonLimits{}.maxBytes + 1, ' '), "at most 4194304 bytes of JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectedStart);
        test::Settings s;
        auto errors = ReadText(c.text, s);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].field, "");
        // rfind from position 0 tests for a prefix, which leaves room for details after it.
        EXPECT_EQ(errors[0].expected.rfind(c.expectedStart, 0), 0u) << errors[0].expected;
    }
}

TEST(JsonText, DepthIsCountedOutsideStringsOnly) {
    // The brackets inside the string do not count, and its escaped quote must not end it, so only
    // the outer brace is left.
    EXPECT_EQ(JsonNestingDepth(R"({"a": "[[[[{{{{\"[["})", 64), 1);
    // The second inner array goes deepest: the outer bracket and three more make 4.
    EXPECT_EQ(JsonNestingDepth("[[[]],[[[]]]]", 64), 4);
    AssetError error;
    EXPECT_TRUE(ParseJson(std::string(64, '[') + std::string(64, ']'), "f", error));
    // This many open brackets could exhaust the stack of a recursive parser, so the limit has to
    // stop them first.
    EXPECT_FALSE(ParseJson(std::string(100000, '['), "f", error));
}

TEST(JsonText, FilesOverTheCapAreRefusedBeforeReading) {
    auto path = std::filesystem::temp_directory_path() / ("hd_asset_" + std::to_string(::getpid()) + ".json");
    {
        // The inner scope closes the stream, so the text is on disk before it is loaded.
        std::ofstream out(path);
        out << "{\"Speed\": 1, \"pad\": \"" << std::string(1000, 'x') << "\"}";
    }
    AssetError error;
    // The text is over 1000 bytes against a cap of 100. The same file loads below under the
    // default limits.
    EXPECT_FALSE(LoadJsonFile(path, error, {100, 64}));
    EXPECT_EQ(error.file, path.string());
    EXPECT_EQ(error.expected.rfind("a file of at most 100 bytes", 0), 0u);
    EXPECT_TRUE(LoadJsonFile(path, error));
    std::filesystem::remove(path);
    EXPECT_FALSE(LoadJsonFile(path, error));
    EXPECT_EQ(error.expected, "an existing regular file");
}

TEST(AssetReader, NeverThrowsOrCrashesOnMangledInput) {
    // A fixed seed, with plain remainders instead of library distributions, gives the same damaged
    // texts on every platform, so a failure can be repeated.
    std::mt19937 rng(1);
    // Mostly characters that mean something in JSON, plus a control character and a byte that is
    // never valid UTF-8.
    const std::string alphabet = "{}[]\":,0123456789.eE-+ truefalsnul\\u\x01\xff";
    int parsed = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string text = Good;
        int edits = 1 + int(rng() % 8);
        for (int e = 0; e < edits; ++e) {
            size_t at = rng() % text.size();
            switch (rng() % 3) {
            case 0:
                text[at] = alphabet[rng() % alphabet.size()];
                break;
            case 1:
                text.erase(at, 1 + rng() % 10);
                break;
            default:
                text.insert(at, 1, alphabet[rng() % alphabet.size()]);
            }
            // An empty text would make the next remainder by text.size() a division by zero.
            if (text.empty())
                text = "{";
        }
        test::Settings s;
        std::vector<AssetError> errors;
        EXPECT_NO_THROW(parsed += ReadAssetText(text, "f.json", s, errors));
    }
    // Guards against a reader that refuses everything, which would pass the loop without a throw.
    EXPECT_GT(parsed, 0); // some mangled texts still read
}

/*
 * Pins down the text form of a player save and how ParseSave treats text that is not perfect.
 * Tests start from one played record and its exact text, edit a small piece of that text and parse
 * it with a first-launch record as the fallback. There are three results: a clean read, a read
 * with a list of repairs when a key is missing or a value is impossible, and a refusal with an
 * error when the JSON, a type or a size is wrong. A refusal carries no repairs.
 */
#include "game/Infrastructure/SaveDataSerializer.h"

#include "game/Core/LevelNumbers.h"

#include <gtest/gtest.h>

#include <string>

using namespace game::Infrastructure;
namespace S = game::Infrastructure::SaveDataSerializer;

namespace {

// What PlayerDataInitializer makes with the default settings, at a fixed clock.
GamePlayerData FirstLaunch() {
    // Fields not set here, such as the chosen skin and the sound flag, keep the defaults of the
    // struct.
    GamePlayerData d;
    d.Money = 5000;
    d.DifficultySaveData.SessionRecords = {true, true, true, true, true, true, true, true, true, false};
    d.SkinsSaveData.OpenedSkins = {0, 1};
    d.SkinsSaveData.OpenedWheels = {0, 1};
    d.FreeMissilesSaveData = {2, "2026-01-02T03:04:05"};
    d.LevelData = {1, 1, false, 0};
    d.IsTutorialShown = true;
    return d;
}

// A played record that differs from the first launch in every field.
GamePlayerData Played() {
    GamePlayerData d;
    d.Money = 12345;
    d.DifficultySaveData = {70.0f, {false, true, true, false, true, true, true, false, true, false}};
    // The chosen skin 5 and wheel 3 are both in their owned lists, so this record parses without
    // repairs. The lists are deliberately unsorted, so a reader or writer that sorted them would
    // fail the comparisons.
    d.SkinsSaveData = {5, 3, 0, 0, {0, 1, 5, 2}, {3, 0, 1}};
    d.FreeMissilesSaveData = {1, "2026-12-24T23:59:58"};
    d.LevelData = {3, 7, false, 26};
    d.IsTutorialShown = false;
    d.IsSoundOn = false;
    return d;
}

// This must match the serializer's output byte for byte, with no spaces and the keys in this
// order. The tests below also cut pieces out of it by exact text, so a change here has to be
// carried into their search strings.
const std::string PlayedText =
    R"({"Money":12345,"DifficultySaveData":{"WinRate":70,"SessionRecords":[false,true,true,false,true,true,)"
    R"(true,false,true,false]},"SkinsSaveData":{"CurrentSkinId":5,"CurrentWheelId":3,"SkinsTabId":0,)"
    R"("TrailsTabId":0,"OpenedSkins":[0,1,5,2],"OpenedWheels":[3,0,1]},"FreeMissilesSaveData":)"
    R"({"FreeMissilesToday":1,"LastFreeMissilesRenewal":"2026-12-24T23:59:58"},"LevelData":{"Id":3,)"
    R"("SubLevelId":7,"IsBonus":false,"RawLevelId":26},"IsTutorialShown":false,"IsSoundOn":false})";

// Changes the first match only. A search string that is not found fails the test but returns the
// text unchanged, since a fatal ASSERT cannot be used in a function that returns a value.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The field must match as a full dotted path, such as "LevelData.SubLevelId".
bool HasRepair(const SaveParseResult& r, const std::string& field) {
    for (auto& rep : r.Repairs)
        if (rep.Field == field)
            return true;
    return false;
}

} // namespace

TEST(SaveDataSerializer, WritesKeysInFieldOrderWithShortestFloats) {
    EXPECT_EQ(S::Serialize(Played()), PlayedText);
}

// Saves written before floats were shortest (the double a float widens to, or a float token for a whole
// value) read to the same record, and are written back shortest.
TEST(SaveDataSerializer, OlderFloatTextReadsToTheSameRecord) {
    const std::string older = Replace(PlayedText, R"("WinRate":70)", R"("WinRate":16.783080000000002)");
    auto r = S::ParseSave(older, FirstLaunch());
    ASSERT_TRUE(r.Ok) << r.Error;
    // The long decimal narrows to the same float as 16.78308f, so the comparison is exact and the
    // next write gives the short text.
    EXPECT_EQ(r.Record.DifficultySaveData.WinRate, 16.78308f);
    EXPECT_TRUE(r.Repairs.empty());
    EXPECT_EQ(S::Serialize(r.Record), Replace(PlayedText, R"("WinRate":70)", R"("WinRate":16.78308)"));
    auto whole = S::ParseSave(Replace(PlayedText, R"("WinRate":70)", R"("WinRate":70.0)"), FirstLaunch());
    ASSERT_TRUE(whole.Ok) << whole.Error;
    EXPECT_EQ(whole.Record.DifficultySaveData.WinRate, 70.0f);
}

TEST(SaveDataSerializer, RoundTripKeepsEveryFieldAndListOrder) {
    // The temporary list lives for the whole loop, so the reference to its elements stays valid.
    // For the played record the fallback is a different record, so a field lost on the way would
    // show up as a first-launch value.
    for (const GamePlayerData& d : {Played(), FirstLaunch()}) {
        auto r = S::ParseSave(S::Serialize(d), FirstLaunch());
        ASSERT_TRUE(r.Ok) << r.Error;
        EXPECT_TRUE(r.Repairs.empty());
        EXPECT_EQ(r.Record, d);
    }
}

TEST(SaveDataSerializer, FloatsAreShortestRoundTripTextOfTheFloat) {
    // Written as a double, 0.1f would come out as 0.10000000149011612; the shortest text that
    // still reads back to the same float is 0.1. A whole value gets no decimal point, and a third
    // needs eight digits.
    EXPECT_EQ(S::FloatText(0.1f), "0.1");
    EXPECT_EQ(S::FloatText(90.0f), "90");
    EXPECT_EQ(S::FloatText(1.0f / 3.0f), "0.33333334");
    auto d = Played();
    d.DifficultySaveData.WinRate = 0.1f;
    std::string text = S::Serialize(d);
    EXPECT_NE(text.find(R"("WinRate":0.1,)"), std::string::npos) << text;
    // These values sit at awkward spots: 16777217 is 2^24 + 1, which a float rounds to 16777216,
    // 1e-38 is below the smallest normal float, and 3.4e38 is just under the largest.
    for (float f : {0.1f, 1.0f / 3.0f, 16777217.0f, 1e-38f, 3.4e38f, 66.66667f}) {
        d.DifficultySaveData.WinRate = f;
        auto r = S::ParseSave(S::Serialize(d), FirstLaunch());
        ASSERT_TRUE(r.Ok) << r.Error;
        EXPECT_EQ(r.Record.DifficultySaveData.WinRate, f);
    }
}

TEST(SaveDataSerializer, ReadsIntegerAndFloatTokensAlikeAndIgnoresUnknownKeys) {
    // Money is an integer field, yet 12345.0 is accepted because its value is whole. The unknown
    // key holds a nested array and object, so the reader has to pass over a complete value.
    std::string text = Replace(PlayedText, R"("Money":12345)", R"("Money":12345.0,"Gems":[1,{"a":2}])");
    text = Replace(text, R"("WinRate":70)", R"("WinRate":70.0)");
    auto r = S::ParseSave(text, FirstLaunch());
    ASSERT_TRUE(r.Ok) << r.Error;
    EXPECT_TRUE(r.Repairs.empty());
    EXPECT_EQ(r.Record, Played());
}

TEST(SaveDataSerializer, MissingKeysAtAnyDepthTakeFirstLaunchValues) {
    const GamePlayerData first = FirstLaunch();
    struct Case {
        std::string from, to, field;
        // A plain function pointer, so the lambdas in the table cannot capture; everything they
        // compare comes in as arguments.
        void (*expect)(const GamePlayerData& got, const GamePlayerData& first);
    };
    // Each edit has to leave valid JSON. That is why the IsSoundOn case removes the comma before
    // the key, and why OpenedWheels, the last key of its object, is swapped for an unknown key
    // rather than cut out.
    const Case cases[] = {
        {R"("Money":12345,)", "", "Money", [](auto& g, auto& f) { EXPECT_EQ(g.Money, f.Money); }},
        {R"(,"IsSoundOn":false)", "", "IsSoundOn",
         [](auto& g, auto& f) { EXPECT_EQ(g.IsSoundOn, f.IsSoundOn); }},
        {R"("SubLevelId":7,)", "", "LevelData.SubLevelId",
         [](auto& g, auto&) {
             EXPECT_EQ(g.LevelData.SubLevelId, 1);
             EXPECT_EQ(g.LevelData.Id, 3); // its siblings are kept
         }},
        {R"("OpenedWheels":[3,0,1])", R"("X":0)", "SkinsSaveData.OpenedWheels",
         [](auto& g, auto& f) { EXPECT_EQ(g.SkinsSaveData.OpenedWheels, f.SkinsSaveData.OpenedWheels); }},
        {R"("FreeMissilesSaveData":{"FreeMissilesToday":1,"LastFreeMissilesRenewal":"2026-12-24T23:59:58"},)",
         "", "FreeMissilesSaveData",
         [](auto& g, auto& f) { EXPECT_EQ(g.FreeMissilesSaveData, f.FreeMissilesSaveData); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        auto r = S::ParseSave(Replace(PlayedText, c.from, c.to), first);
        ASSERT_TRUE(r.Ok) << r.Error;
        // Only the named repair is required, not an exact count. With the wheels back at [0,1],
        // for instance, the chosen wheel 3 is no longer owned.
        EXPECT_TRUE(HasRepair(r, c.field));
        c.expect(r.Record, first);
        // Money works as a probe: it is 5000 in the case that removes it and stays 12345 in the
        // others, so one missing key must not reset the whole record.
        EXPECT_EQ(r.Record.Money == first.Money, c.field == "Money"); // everything else stays as saved
    }
    // a bare object is a whole first-launch record
    auto r = S::ParseSave("{}", first);
    ASSERT_TRUE(r.Ok);
    EXPECT_EQ(r.Record, first);
}

TEST(SaveDataSerializer, ImpossibleValuesTakeFirstLaunchValuesNamingTheField) {
    const GamePlayerData first = FirstLaunch();
    struct Case {
        std::string from, to;
        std::vector<std::string> fields; // every repair expected, in order
        void (*expect)(const GamePlayerData& got);
    };
    // Each row makes one edit to the played text. The last row has the right shape for a time but
    // names 30 February, so the renewal time is checked against the calendar and not just by
    // pattern; its lambda is empty because the loop below already checks the repaired field.
    const Case cases[] = {
        {R"("Money":12345)", R"("Money":-1)", {"Money"}, [](auto& g) { EXPECT_EQ(g.Money, 5000); }},
        {R"("SessionRecords":[false,true,true,false,true,true,true,false,true,false])",
         R"("SessionRecords":[])",
         {"DifficultySaveData.SessionRecords"},
         [](auto& g) { EXPECT_EQ(g.DifficultySaveData.SessionRecords.size(), 10u); }},
        {R"("SessionRecords":[false,)",
         R"("SessionRecords":[true,false,)",
         {"DifficultySaveData.SessionRecords"},
         [](auto& g) {
             // The edit puts an eleventh entry in front of the ten. A list of the wrong length is
             // replaced whole, not trimmed.
             EXPECT_EQ(g.DifficultySaveData.SessionRecords, FirstLaunch().DifficultySaveData.SessionRecords);
         }},
        {R"("Id":3)", R"("Id":0)", {"LevelData.Id"}, [](auto& g) { EXPECT_EQ(g.LevelData.Id, 1); }},
        // past the furthest level the game counts to: kept there, not sent back to the start
        {R"("Id":3)",
         R"("Id":2147483647)",
         {"LevelData.Id"},
         [](auto& g) { EXPECT_EQ(g.LevelData.Id, game::Core::MaxLevelId); }},
        {R"("SubLevelId":7)",
         R"("SubLevelId":11)",
         {"LevelData.SubLevelId"},
         [](auto& g) { EXPECT_EQ(g.LevelData.SubLevelId, 1); }},
        {R"("SubLevelId":7)",
         R"("SubLevelId":0)",
         {"LevelData.SubLevelId"},
         [](auto& g) { EXPECT_EQ(g.LevelData.SubLevelId, 1); }},
        {R"("OpenedSkins":[0,1,5,2])",
         R"("OpenedSkins":[])",
         {"SkinsSaveData.OpenedSkins", "SkinsSaveData.CurrentSkinId"},
         [](auto& g) {
             // One edit gives two repairs: the empty list becomes [0,1], and the chosen skin 5 is
             // then missing from the mended list.
             EXPECT_EQ(g.SkinsSaveData.OpenedSkins, (std::vector<int>{0, 1}));
             EXPECT_EQ(g.SkinsSaveData.CurrentSkinId, 0); // 5 is not owned any more
         }},
        // a chosen id that is not owned goes back to 0, and every bought id stays
        {R"("OpenedWheels":[3,0,1])",
         R"("OpenedWheels":[0,1])",
         {"SkinsSaveData.CurrentWheelId"},
         [](auto& g) {
             EXPECT_EQ(g.SkinsSaveData.OpenedWheels, (std::vector<int>{0, 1}));
             EXPECT_EQ(g.SkinsSaveData.CurrentWheelId, 0);
         }},
        {R"("OpenedSkins":[0,1,5,2])",
         R"("OpenedSkins":[0,1,6,7])",
         {"SkinsSaveData.CurrentSkinId"},
         [](auto& g) {
             // 6 and 7 stay because this parse is given no catalogue size to hold them against.
             EXPECT_EQ(g.SkinsSaveData.OpenedSkins, (std::vector<int>{0, 1, 6, 7}));
             EXPECT_EQ(g.SkinsSaveData.CurrentSkinId, 0);
         }},
        // ids that cannot be items go, the first-launch pair is always owned
        {R"("OpenedSkins":[0,1,5,2])",
         R"("OpenedSkins":[5,-3,2,5])",
         {"SkinsSaveData.OpenedSkins"},
         [](auto& g) {
             // From [5,-3,2,5] the negative id and the second 5 are dropped, leaving [5,2]; the
             // missing 0 and 1 are added at the end. Skin 5 is still owned, so the choice needs no
             // repair.
             EXPECT_EQ(g.SkinsSaveData.OpenedSkins, (std::vector<int>{5, 2, 0, 1}));
             EXPECT_EQ(g.SkinsSaveData.CurrentSkinId, 5);
         }},
        {R"("CurrentSkinId":5)",
         R"("CurrentSkinId":1)",
         {},
         [](auto& g) { // [0,1,5,2] holds 1: nothing to mend
             EXPECT_EQ(g.SkinsSaveData.OpenedSkins, (std::vector<int>{0, 1, 5, 2}));
         }},
        {R"("FreeMissilesToday":1)",
         R"("FreeMissilesToday":-3)",
         {"FreeMissilesSaveData.FreeMissilesToday"},
         [](auto& g) { EXPECT_EQ(g.FreeMissilesSaveData.FreeMissilesToday, 2); }},
        // a renewal time that does not read would never renew: it restarts from the first launch's (now)
        {R"("2026-12-24T23:59:58")",
         R"("24.12.2026 23:59:58")",
         {"FreeMissilesSaveData.LastFreeMissilesRenewal"},
         [](auto& g) {
             EXPECT_EQ(g.FreeMissilesSaveData.LastFreeMissilesRenewal,
                       FirstLaunch().FreeMissilesSaveData.LastFreeMissilesRenewal);
             EXPECT_EQ(g.FreeMissilesSaveData.FreeMissilesToday, 1);
         }},
        {R"("2026-12-24T23:59:58")",
         R"("2026-02-30T10:00:00")",
         {"FreeMissilesSaveData.LastFreeMissilesRenewal"},
         [](auto&) {}},
    };
    // an impossible stage keeps the saved level and starts its first stage, whatever the first launch says
    GamePlayerData laterStart = first;
    // The fallback's stage is 5 here, so a stage of 1 in the result cannot have been copied from
    // it.
    laterStart.LevelData = {4, 5, false, 0};
    auto stage = S::ParseSave(Replace(PlayedText, R"("SubLevelId":7)", R"("SubLevelId":99)"), laterStart);
    ASSERT_TRUE(stage.Ok) << stage.Error;
    EXPECT_EQ(stage.Record.LevelData.Id, 3);
    EXPECT_EQ(stage.Record.LevelData.SubLevelId, 1);
    ASSERT_EQ(stage.Repairs.size(), 1u);
    EXPECT_EQ(stage.Repairs[0].Outcome, "level 3 starts again at its first stage");

    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        auto r = S::ParseSave(Replace(PlayedText, c.from, c.to), first);
        ASSERT_TRUE(r.Ok) << r.Error;
        c.expect(r.Record);
        // This check is fatal because the loop below indexes Repairs by the number of expected
        // fields.
        ASSERT_EQ(r.Repairs.size(), c.fields.size());
        for (size_t i = 0; i < c.fields.size(); ++i) {
            EXPECT_EQ(r.Repairs[i].Field, c.fields[i]);
            EXPECT_FALSE(r.Repairs[i].Reason.empty());
        }
    }
}

// Against a catalogue of 6 bodies and 4 wheel kinds (a hand-edited or older save): owned ids that name no
// item go, a chosen id that names none goes to 0, each with its field in the repairs.
TEST(SaveDataSerializer, ItemIdsOutsideTheCatalogueAreRepaired) {
    // Valid ids are 0 to 5 for bodies and 0 to 3 for wheels. The played record uses 5 and 3, the
    // last valid id of each, so a limit that is off by one would show here.
    const S::CatalogueSize catalogue{6, 4};
    auto played = S::ParseSave(PlayedText, FirstLaunch(), catalogue);
    ASSERT_TRUE(played.Ok);
    EXPECT_TRUE(played.Repairs.empty()) << "every id of the played record names an item";

    // The edits put 6 and 40 among the skins and 7 among the wheels, and also choose wheel 7.
    // Skins go back to [0,1,5,2], wheels become [2,0,1] in their saved order, and the chosen wheel
    // becomes 0.
    std::string text = Replace(PlayedText, R"("OpenedSkins":[0,1,5,2])", R"("OpenedSkins":[0,1,5,2,6,40])");
    text = Replace(text, R"("CurrentWheelId":3)", R"("CurrentWheelId":7)");
    text = Replace(text, R"("OpenedWheels":[3,0,1])", R"("OpenedWheels":[2,7,0,1])");
    auto r = S::ParseSave(text, FirstLaunch(), catalogue);
    ASSERT_TRUE(r.Ok) << r.Error;
    EXPECT_EQ(r.Record.SkinsSaveData.OpenedSkins, (std::vector<int>{0, 1, 5, 2}));
    EXPECT_EQ(r.Record.SkinsSaveData.CurrentSkinId, 5);
    EXPECT_EQ(r.Record.SkinsSaveData.OpenedWheels, (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(r.Record.SkinsSaveData.CurrentWheelId, 0);
    ASSERT_EQ(r.Repairs.size(), 3u);
    EXPECT_EQ(r.Repairs[0].Field, "SkinsSaveData.OpenedSkins");
    EXPECT_EQ(r.Repairs[1].Field, "SkinsSaveData.OpenedWheels");
    EXPECT_EQ(r.Repairs[2].Field, "SkinsSaveData.CurrentWheelId");
    // Wheel 7 is also gone from the mended list, but the reason reported is the catalogue, not
    // ownership.
    EXPECT_EQ(r.Repairs[2].Reason, "was 7, which names no item of the catalogue (4 items)");

    auto unknown = S::ParseSave(text, FirstLaunch()); // no catalogue size: any id of 0 or more stays
    // Wheel 7 is in the owned list of this text too, so the choice passes the ownership rule as
    // well.
    EXPECT_EQ(unknown.Record.SkinsSaveData.OpenedSkins, (std::vector<int>{0, 1, 5, 2, 6, 40}));
    EXPECT_EQ(unknown.Record.SkinsSaveData.CurrentWheelId, 7);
}

TEST(SaveDataSerializer, UnreadableTextIsRefusedWithAReason) {
    struct Case {
        std::string name, text, errorPart;
    };
    // The limits matter here. 4294967296 is 2^32, which would wrap to a believable 0 in 32 bits,
    // and 1e39 is above the largest float, about 3.4e38. Forty open braces in a row are not valid
    // JSON either, yet the error must speak of nesting, so depth is judged before syntax. The last
    // text is the size limit plus ten characters of JSON around the padding.
    const Case cases[] = {
        {"empty", "", "valid JSON"},
        {"garbage", "\x01\xff garbage", "valid JSON"},
        {"truncated", PlayedText.substr(0, PlayedText.size() / 2), "valid JSON"},
        {"top-level array", "[1,2]", "expected an object"},
        {"string money", Replace(PlayedText, "12345", R"("12345")"),
         "Money: expected a whole number, not a string"},
        {"fractional id", Replace(PlayedText, R"("Id":3)", R"("Id":3.5)"), "LevelData.Id"},
        {"int overflow", Replace(PlayedText, "12345", "4294967296"), "Money"},
        {"float overflow", Replace(PlayedText, R"("WinRate":70)", R"("WinRate":1e39)"),
         "DifficultySaveData.WinRate"},
        {"null record",
         Replace(PlayedText, R"("LevelData":{"Id":3,"SubLevelId":7,"IsBonus":false,"RawLevelId":26})",
                 R"("LevelData":null)"),
         "LevelData: expected an object, not null"},
        {"bad list entry", Replace(PlayedText, "[0,1,5,2]", R"([0,"1"])"), "SkinsSaveData.OpenedSkins[1]"},
        {"list not array", Replace(PlayedText, "[3,0,1]", "3"),
         "SkinsSaveData.OpenedWheels: expected an array"},
        {"deep", std::string(10000, '[') + std::string(10000, ']'), "nested"},
        {"deep in unknown key", R"({"x":)" + std::string(40, '{') + std::string(40, '}') + "}", "nested"},
        {"too large", R"({"pad":")" + std::string(S::MaxTextSize, 'a') + R"("})", "bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = S::ParseSave(c.text, FirstLaunch());
        EXPECT_FALSE(r.Ok);
        EXPECT_NE(r.Error.find(c.errorPart), std::string::npos) << r.Error;
        EXPECT_TRUE(r.Repairs.empty());
    }
    // brackets inside strings are text, not nesting
    auto r = S::ParseSave(Replace(PlayedText, "2026-12-24T23:59:58", std::string(100, '[')), FirstLaunch());
    // The brackets stand where the renewal time was. A time that does not read is mended, so the
    // parse still succeeds.
    EXPECT_TRUE(r.Ok) << r.Error;
}

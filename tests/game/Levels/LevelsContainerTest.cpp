// The levels catalogue: what a good file gives, what a bad one is told, and the mapping of level numbers
// past the last configured level.
#include "game/Levels/LevelsContainer.h"

#include "game/Levels/LevelObjectPlacement.h"

#include <gtest/gtest.h>

namespace game::Levels {
namespace {

// Feeds small JSON texts, and then the shipped file, to the LevelsContainer loaders and checks two
// results: the optional error, empty on success, and the catalogue passed in by reference. Known
// is the list of bot template names a BotPrefab may take in the texts written here. The first
// tests load without object rules, so a name such as "Coins" passes. The later ones add
// ShippedObjectRules, which brings in the checks on template, place and throw settings. The
// mapping test needs no text and builds its catalogues from default level data.
const std::vector<std::string> Known = {"BotRacer", "BotBuggy"};

// Ids come from the place in the array and start at 1, so Level(1) is the first entry. BotsAmount
// sums the entries of a level, here 2 + 3 = 5. The second level leaves out LevelObjects, which
// gives an empty list and no error, and an id past the end gives a null pointer.
TEST(LevelsContainerTest, ReadsLevelsInOrderAndNumbersThem) {
    LevelsContainer levels;
    auto error = LevelsContainer::LoadFromText(R"({"Levels": [
        {"Bots": [{"BotPrefab": "BotRacer", "AmountToSpawn": 2}, {"BotPrefab": "BotBuggy", "AmountToSpawn": 3}],
         "LevelObjects": ["Coins"], "BonusLevelObjects": ["CoinRing"]},
        {"Bots": [{"BotPrefab": "BotBuggy", "AmountToSpawn": 1}]}]})",
                                               "LevelsContainer.json", levels, Known);
    // The streamed message is evaluated on failure only, so *error is not read while the optional
    // is empty.
    ASSERT_EQ(error, std::nullopt) << *error;
    ASSERT_EQ(levels.LevelCount(), 2);
    EXPECT_EQ(levels.Level(1)->Id, 1);
    EXPECT_EQ(levels.Level(1)->BotsAmount(), 5);
    EXPECT_EQ(levels.Level(1)->BonusLevelObjects,
              std::vector<LevelObjectPlacement>{LevelObjectPlacement("CoinRing")});
    EXPECT_EQ(levels.Level(2)->Id, 2);
    EXPECT_TRUE(levels.Level(2)->LevelObjects.empty());
    EXPECT_EQ(levels.Level(3), nullptr);
}

// Runs each broken text through the loader and looks for the message as a substring, so a case may
// give just the start of a long message.
TEST(LevelsContainerTest, BadFilesNameTheLevelAndTheField) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Paths in messages count from zero while level ids count from one, so Levels[1] is the level
    // with Id 2. The limits are crossed one at a time: three entries against at most 2, then two
    // entries with 3 + 3 = 6 bots against at most 5. The last text is cut off in the middle of the
    // JSON, and there the file name is all that is asked of the message.
    const Case cases[] = {
        {R"({"Levels": []})", "Levels: expected at least one level"},
        {R"({"Levels": [{"Bots": [{"BotPrefab": "BotRacer", "AmountToSpawn": 0}]}]})",
         "Levels[0].Bots[0].AmountToSpawn: expected"},
        {R"({"Levels": [{"Bots": [{"BotPrefab": "BotRacer", "AmountToSpawn": 1}]},
                        {"Bots": [{"BotPrefab": "Tank", "AmountToSpawn": 1}]}]})",
         "Levels[1].Bots[0].BotPrefab: expected one of the bot templates BotRacer, BotBuggy (got \"Tank\")"},
        {R"({"Levels": [{"Bots": [{"BotPrefab": "BotRacer"}, {"BotPrefab": "BotRacer"},
                                  {"BotPrefab": "BotBuggy"}]}]})",
         "Levels[0].Bots: expected at most 2 bot entries (got 3)"},
        {R"({"Levels": [{"Bots": [{"BotPrefab": "BotRacer", "AmountToSpawn": 3},
                                  {"BotPrefab": "BotBuggy", "AmountToSpawn": 3}]}]})",
         "Levels[0].Bots: expected at most 5 bots in all"},
        {R"({"Levels": [{"Bots": []}]})", "Levels[0].Bots: expected at least one bot entry"},
        {R"({"Levels": [{"LevelObjects": []}]})", "Levels[0].Bots: expected an array"},
        {R"({"Levels": [{"Bots": [{"BotPrefab": "BotRacer", "AmountToSpawn": 1}], "LevelObjects": [""]}]})",
         "Levels[0].LevelObjects[0]: expected the name of an object template"},
        {R"([1, 2])", "expected an object with a list of Levels"},
        {R"({"Levels": [)", "LevelsContainer.json"},
    };
    for (const Case& c : cases) {
        // Starts with one default level, so that a failed load that emptied the catalogue would
        // show as 0 and one that appended to it as 2 or more.
        LevelsContainer levels({LevelStaticData{}});
        auto error = LevelsContainer::LoadFromText(c.text, "LevelsContainer.json", levels, Known);
        // Has to be an ASSERT: the lines below dereference the optional, which must not happen
        // when it is empty.
        ASSERT_TRUE(error.has_value()) << c.text;
        EXPECT_NE(error->find(c.message), std::string::npos) << *error;
        EXPECT_NE(error->find("LevelsContainer.json"), std::string::npos) << *error;
        EXPECT_EQ(levels.LevelCount(), 1) << "a bad file leaves the catalogue as it was";
    }
}

// a level of one bot entry with the given level objects
std::string WithObjects(const std::string& objects) {
    // The text is pasted into the array as it is, so the caller supplies valid JSON with its own
    // quotes and may pass several elements parted by commas. One entry of 2 bots keeps within the
    // bot limits, so an error in these tests comes from the objects.
    return R"({"Levels": [{"Bots": [{"BotPrefab": "BotRacer", "AmountToSpawn": 2}], "LevelObjects": [)" +
           objects + "]}]}";
}

// Covers both ways to write an object: a bare template name, and an object with a Position and
// optional Yaw, Force and Pitch.
TEST(LevelsContainerTest, LevelObjectsArePlacedTurnedAndTuned) {
    LevelsContainer levels;
    auto error = LevelsContainer::LoadFromText(
        WithObjects(R"("Coin", {"Template": "Trampoline", "Position": {"x": 0, "z": -11}, "Yaw": 90,
                     "Force": 12, "Pitch": 35}, {"Template": "CoinRow", "Position": {"x": 10.8, "z": 0}})"),
        "LevelsContainer.json", levels, Known, LevelsContainer::ShippedObjectRules());
    ASSERT_EQ(error, std::nullopt) << *error;
    const auto& objects = levels.Level(1)->LevelObjects;
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0].Template, "Coin");
    EXPECT_FALSE(objects[0].Position.has_value()) << "a bare name stays where its template puts it";
    EXPECT_EQ(objects[1].Template, "Trampoline");
    // The position on the floor is a Vec2, so the file's z of -11 ends up in its second component.
    EXPECT_EQ(objects[1].Position, engine::Vec2(0, -11));
    EXPECT_FLOAT_EQ(objects[1].Yaw, 90);
    EXPECT_EQ(objects[1].Force, 12.0f);
    EXPECT_EQ(objects[1].Pitch, 35.0f);
    // A setting the file does not give stays unset, which is different from a force of zero.
    EXPECT_FALSE(objects[2].Force.has_value());
}

TEST(LevelsContainerTest, BadLevelObjectsNameTheLevelAndTheField) {
    struct Case {
        std::string objects;
        const char* message;
    };
    // A bare name is reported at the element itself, while an object is reported at its Template
    // field. The place checks take in the whole object and not just its centre: CoinRow is
    // accepted at x 10.8, z 0 in the test above but refused at x 0, z 11.5. The spawn point case
    // puts the bad object second, so the index in the message must be 1.
    const Case cases[] = {
        {R"("NoSuchObject")",
         "Levels[0].LevelObjects[0]: expected one of the level object templates Trampoline, "
         "Coin, CoinRow, CoinRing (got \"NoSuchObject\")"},
        {R"({"Template": "Tank", "Position": {"x": 0, "z": 0}})",
         "Levels[0].LevelObjects[0].Template: expected one of"},
        {R"({"Position": {"x": 0, "z": 0}})", "Levels[0].LevelObjects[0].Template: expected a value"},
        {R"(3)", "Levels[0].LevelObjects[0]: expected the name of an object template, or an object"},
        {R"({"Template": "Coin", "Position": [1, 2]})",
         "Levels[0].LevelObjects[0].Position: expected an object"},
        {R"({"Template": "Coin", "Position": {"x": 1}})",
         "Levels[0].LevelObjects[0].Position.z: expected a value"},
        {R"({"Template": "Coin", "Position": {"x": 40, "z": 0}})",
         "Levels[0].LevelObjects[0].Position: expected a place where all of Coin lies on the arena's floor"},
        {R"({"Template": "Trampoline", "Position": {"x": 0, "z": 12.8}})",
         "Levels[0].LevelObjects[0].Position: expected a place where all of Trampoline lies on the arena's "
         "floor"},
        {R"({"Template": "CoinRow", "Position": {"x": 0, "z": 11.5}})",
         "Levels[0].LevelObjects[0].Position: expected a place where all of CoinRow"},
        {R"("Coin", {"Template": "Coin", "Position": {"x": 0, "z": 6.5}})",
         "Levels[0].LevelObjects[1].Position: expected a place clear of the spawn point 0"},
        {R"({"Template": "Trampoline", "Position": {"x": -9.3, "z": 8.2}})",
         "Levels[0].LevelObjects[0].Position: expected a place clear of the corner point 3"},
        {R"({"Template": "Coin", "Force": 5})",
         "Levels[0].LevelObjects[0].Force: expected no throw settings"},
        {R"({"Template": "Trampoline", "Force": 500})", "Levels[0].LevelObjects[0].Force: expected a number"},
        {R"({"Template": "Trampoline", "Pitch": 90})", "Levels[0].LevelObjects[0].Pitch: expected a number"},
    };
    for (const Case& c : cases) {
        LevelsContainer levels({LevelStaticData{}});
        auto error = LevelsContainer::LoadFromText(WithObjects(c.objects), "LevelsContainer.json", levels,
                                                   Known, LevelsContainer::ShippedObjectRules());
        ASSERT_TRUE(error.has_value()) << c.objects;
        EXPECT_NE(error->find(c.message), std::string::npos) << *error;
        EXPECT_EQ(levels.LevelCount(), 1) << "a bad file leaves the catalogue as it was";
    }
}

// With five levels, the ids after 5 cycle through levels 2 to 5, a cycle of four: 6 gives 2, 9
// gives 5, and 10 starts again at 2. Level 1 is not replayed, and ids of zero or less give 1.
TEST(LevelsContainerTest, LevelsPastTheLastReplayLevelsTwoToNInsideTheCatalogue) {
    LevelsContainer five(std::vector<LevelStaticData>(5));
    const std::pair<int, int> expected[] = {{1, 1},  {5, 5},  {6, 2}, {9, 5}, {10, 2},
                                            {13, 5}, {14, 2}, {0, 1}, {-3, 1}};
    for (auto [saved, played] : expected)
        EXPECT_EQ(five.MapLevelId(saved), played) << "saved level " << saved;
    // Sweeps many cycles to check that the result stays an id that Level can look up.
    for (int saved = 1; saved < 200; ++saved) {
        int played = five.MapLevelId(saved);
        EXPECT_TRUE(played >= 1 && played <= 5) << saved;
    }
    // With one level the cycle of levels two to N has no members, and a remainder by N - 1 would
    // divide by zero, so this size needs its own answer.
    LevelsContainer one(std::vector<LevelStaticData>(1));
    EXPECT_EQ(one.MapLevelId(7), 1);
}

// Checks the real asset file against the real bot template names and object rules, so an edit to
// the catalogue that breaks either fails here.
TEST(LevelsContainerTest, TheShippedCatalogueLoadsAndRampsUp) {
    LevelsContainer levels;
    auto error = LevelsContainer::LoadFromFile(std::string(HD_ASSETS_SOURCE_DIR) + "/LevelsContainer.json",
                                               levels, LevelsContainer::BotTemplateNames(),
                                               LevelsContainer::ShippedObjectRules());
    ASSERT_EQ(error, std::nullopt) << *error;
    ASSERT_GE(levels.LevelCount(), 5);
    int trampolines = 0;
    // Trampolines are summed over the whole catalogue: a level may have none as long as the total
    // reaches 5.
    for (const auto& level : levels.LevelDatas()) {
        EXPECT_FALSE(level.BonusLevelObjects.empty()) << "the bonus stage has coins to chase";
        for (const auto& object : level.LevelObjects)
            trampolines += object.Template == "Trampoline";
    }
    EXPECT_GE(trampolines, 5);
    // Starts at 2 because each level is compared with the one before it. Equal bot counts pass; a
    // drop does not.
    for (int id = 2; id <= levels.LevelCount(); ++id)
        EXPECT_GE(levels.Level(id)->BotsAmount(), levels.Level(id - 1)->BotsAmount()) << "level " << id;
    for (const auto& level : levels.LevelDatas())
        for (const auto& entry : level.BotDatas)
            EXPECT_GE(entry.AmountToSpawn, 2) << "an entry of one bot holds its only bot back";
}

} // namespace
} // namespace game::Levels

// The levels catalogue: what a good file gives, what a bad one is told, and the mapping of level numbers
// past the last configured level.
#include "game/Levels/LevelsContainer.h"

#include <gtest/gtest.h>

namespace game::Levels {
namespace {

const std::vector<std::string> Known = {"BotRacer", "BotBuggy"};

TEST(LevelsContainerTest, ReadsLevelsInOrderAndNumbersThem) {
    LevelsContainer levels;
    auto error = LevelsContainer::LoadFromText(R"({"Levels": [
        {"Bots": [{"BotPrefab": "BotRacer", "AmountToSpawn": 2}, {"BotPrefab": "BotBuggy", "AmountToSpawn": 3}],
         "LevelObjects": ["Coins"], "BonusLevelObjects": ["CoinRing"]},
        {"Bots": [{"BotPrefab": "BotBuggy", "AmountToSpawn": 1}]}]})",
                                               "LevelsContainer.json", levels, Known);
    ASSERT_EQ(error, std::nullopt) << *error;
    ASSERT_EQ(levels.LevelCount(), 2);
    EXPECT_EQ(levels.Level(1)->Id, 1);
    EXPECT_EQ(levels.Level(1)->BotsAmount(), 5);
    EXPECT_EQ(levels.Level(1)->BonusLevelObjects, std::vector<std::string>{"CoinRing"});
    EXPECT_EQ(levels.Level(2)->Id, 2);
    EXPECT_TRUE(levels.Level(2)->LevelObjects.empty());
    EXPECT_EQ(levels.Level(3), nullptr);
}

TEST(LevelsContainerTest, BadFilesNameTheLevelAndTheField) {
    struct Case {
        const char* text;
        const char* message;
    };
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
        LevelsContainer levels({LevelStaticData{}});
        auto error = LevelsContainer::LoadFromText(c.text, "LevelsContainer.json", levels, Known);
        ASSERT_TRUE(error.has_value()) << c.text;
        EXPECT_NE(error->find(c.message), std::string::npos) << *error;
        EXPECT_NE(error->find("LevelsContainer.json"), std::string::npos) << *error;
        EXPECT_EQ(levels.LevelCount(), 1) << "a bad file leaves the catalogue as it was";
    }
}

TEST(LevelsContainerTest, LevelsPastTheLastReplayLevelsTwoToNInsideTheCatalogue) {
    LevelsContainer five(std::vector<LevelStaticData>(5));
    const std::pair<int, int> expected[] = {{1, 1},  {5, 5},  {6, 2}, {9, 5}, {10, 2},
                                            {13, 5}, {14, 2}, {0, 1}, {-3, 1}};
    for (auto [saved, played] : expected)
        EXPECT_EQ(five.MapLevelId(saved), played) << "saved level " << saved;
    for (int saved = 1; saved < 200; ++saved) {
        int played = five.MapLevelId(saved);
        EXPECT_TRUE(played >= 1 && played <= 5) << saved;
    }
    LevelsContainer one(std::vector<LevelStaticData>(1));
    EXPECT_EQ(one.MapLevelId(7), 1);
}

TEST(LevelsContainerTest, TheShippedCatalogueLoadsAndRampsUp) {
    LevelsContainer levels;
    auto error = LevelsContainer::LoadFromFile(std::string(HD_ASSETS_SOURCE_DIR) + "/LevelsContainer.json",
                                               levels, LevelsContainer::BotTemplateNames());
    ASSERT_EQ(error, std::nullopt) << *error;
    ASSERT_GE(levels.LevelCount(), 5);
    for (int id = 2; id <= levels.LevelCount(); ++id)
        EXPECT_GE(levels.Level(id)->BotsAmount(), levels.Level(id - 1)->BotsAmount()) << "level " << id;
    for (const auto& level : levels.LevelDatas())
        for (const auto& entry : level.BotDatas)
            EXPECT_GE(entry.AmountToSpawn, 2) << "an entry of one bot holds its only bot back";
}

} // namespace
} // namespace game::Levels

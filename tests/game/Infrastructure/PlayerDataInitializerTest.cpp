/*
 * Checks the record a new player starts with, first from default settings and then from settings
 * read out of JSON text. The first case also sends the record through the serializer, which ties
 * the initializer's values to the rules for reading a save.
 */
#include "game/Infrastructure/PlayerDataInitializer.h"
#include "game/Infrastructure/SaveDataSerializer.h"

#include <gtest/gtest.h>

#include <regex>

using namespace game::Infrastructure;

TEST(PlayerDataInitializer, FirstLaunchRecordFromDefaultSettings) {
    game::Core::GameSettings settings;
    // The clock is passed in, so the renewal time can be compared exactly.
    PlayerDataInitializer init(settings, [] { return std::string("2026-03-04T05:06:07"); });
    GamePlayerData d = init.InitializeGameData();
    EXPECT_EQ(d.Money, 5000);
    EXPECT_TRUE(d.IsTutorialShown); // WithTutorial defaults to false
    EXPECT_TRUE(d.IsSoundOn);
    EXPECT_EQ(d.LevelData, (LevelData{1, 1, false, 0}));
    EXPECT_EQ(d.SkinsSaveData, (SkinsSaveData{0, 0, 0, 0, {0, 1}, {0, 1}}));
    EXPECT_EQ(d.DifficultySaveData.WinRate, 0.0f);
    EXPECT_EQ(d.DifficultySaveData.SessionRecords,
              (std::vector<bool>{true, true, true, true, true, true, true, true, true, false}));
    EXPECT_EQ(d.FreeMissilesSaveData, (FreeMissilesSaveData{2, "2026-03-04T05:06:07"}));
    // it satisfies every rule the reader mends by
    auto r = SaveDataSerializer::ParseSave(SaveDataSerializer::Serialize(d), d);
    ASSERT_TRUE(r.Ok);
    EXPECT_TRUE(r.Repairs.empty());
}

TEST(PlayerDataInitializer, FollowsTheSettings) {
    game::Core::GameSettings settings;
    const std::string text = R"({"WithTutorial":true,"StartMoney":10,"StartLevelId":4,"StartSubLevelId":9,)"
                             R"("MovementSettings":{"InputSpeedFunction":{"Keys":[{"Time":0,"Value":0}]}}})";
    // LoadFromText returns something that tests false on success.
    ASSERT_FALSE(game::Core::GameSettings::LoadFromText(text, "GameSettings.json", settings));
    GamePlayerData d = PlayerDataInitializer(settings).InitializeGameData();
    EXPECT_FALSE(d.IsTutorialShown);
    EXPECT_EQ(d.Money, 10);
    EXPECT_EQ(d.LevelData.Id, 4);
    EXPECT_EQ(d.LevelData.SubLevelId, 9);
    // This initializer was given no clock, so only the shape of the time can be checked, such as
    // 2026-03-04T05:06:07.
    EXPECT_TRUE(std::regex_match(d.FreeMissilesSaveData.LastFreeMissilesRenewal,
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d)")))
        << d.FreeMissilesSaveData.LastFreeMissilesRenewal;
}

// Boots the real game headless to LevelGameState: with an empty store, with a saved record, and with a
// saved text that cannot be read. The run quits by its frame limit, so the quit save is checked too.
#include "engine/platform/PreferenceStore.h"
#include "game/Infrastructure/GamePlayerData.h"
#include "game/Infrastructure/SaveDataSerializer.h"
#include "game/Infrastructure/SaveLoadDataService.h"

#include "tests/support/ProcessRun.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using game::Infrastructure::GamePlayerData;
namespace SaveDataSerializer = game::Infrastructure::SaveDataSerializer;
using game::Infrastructure::SaveLoadDataService;

namespace {

// As an aggregate with a base, it takes the ProcessRun part as its first initializer and the log
// as its second.
struct BootRun : tests::support::ProcessRun {
    std::string log; // the run's hexderby.log
};

class StartupIntegration : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side apart, and the test name does the
    // same for tests within one process. A folder left under the same name is removed first, so a
    // test without a Store call really boots on an empty store.
    StartupIntegration()
        : dir(fs::temp_directory_path() / ("hd_integration_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~StartupIntegration() override { fs::remove_all(dir); }

    // 90 frames: "Main" is in after about 31, the quit grace adds 12
    BootRun Boot() {
        BootRun run{tests::support::RunCommand(std::string(HEXDERBY_BIN) +
                                               " --headless --frames 90 --seed 3 --save-dir " + dir.string() +
                                               " 2>&1"),
                    {}};
        // Read only after the command has returned. If the file cannot be opened, the log stays
        // empty and the state checks fail on it.
        std::ifstream log(dir / "hexderby.log");
        std::stringstream text;
        text << log.rdbuf();
        run.log = text.str();
        return run;
    }
    // Call it before Boot, which hands the same folder to the game. A failing ASSERT leaves only
    // this helper, so the test body would still go on.
    void Store(const std::string& key, const std::string& text) {
        engine::platform::PreferenceStore prefs(dir / "prefs.json");
        prefs.SetString(key, text);
        ASSERT_TRUE(prefs.Flush());
    }
    // Opens the store anew on each call, so it sees what the game process left in the file and not
    // values held by an earlier object.
    std::string Stored(const std::string& key) {
        engine::platform::PreferenceStore prefs(dir / "prefs.json");
        return prefs.GetString(key);
    }
    static void ExpectReachedLevelGameState(const BootRun& run) {
        EXPECT_EQ(run.status, 0) << run.output;
        size_t load = run.log.find("Game state: LoadPlayerDataGameState");
        size_t level = run.log.find("Game state: LoadLevelState");
        size_t game = run.log.find("Game state: LevelGameState");
        // This has to stop the check first: a missing line gives npos, the largest size_t, and
        // level < npos would pass. A missing load or level line fails below, since npos is less
        // than nothing.
        ASSERT_NE(game, std::string::npos) << run.log;
        EXPECT_LT(load, level);
        EXPECT_LT(level, game);
        EXPECT_LT(game, run.log.find("Quit requested")); // in the game before the quit
    }

    fs::path dir;
};

} // namespace

TEST_F(StartupIntegration, EmptyStoreStartsAFirstLaunchAndSavesItAtQuit) {
    BootRun run = Boot();
    ExpectReachedLevelGameState(run);
    EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
    std::string saved = Stored(SaveLoadDataService::SaveKey);
    ASSERT_FALSE(saved.empty()) << "the quit save did not reach the disk";
    // rfind with position 0 matches only at the very start, so Money must be the first field. The
    // comma closes the number: 50001 would not match.
    EXPECT_EQ(saved.rfind("{\"Money\":5000,", 0), 0u) << saved;
    EXPECT_NE(saved.find("\"LevelData\":{\"Id\":1,\"SubLevelId\":1"), std::string::npos) << saved;
}

// The comparison is on the whole text, so the record must hold nothing that start-up would add or
// change.
TEST_F(StartupIntegration, SavedRecordIsLoadedAndWrittenBackUnchanged) {
    GamePlayerData record;
    record.Money = 4321;
    record.LevelData.Id = 2;
    record.LevelData.SubLevelId = 5;
    record.LevelData.RawLevelId = 14;
    record.IsTutorialShown = true;
    record.DifficultySaveData.SessionRecords = {true,  false, true,  false, true,
                                                false, true,  false, true,  false};
    record.SkinsSaveData.CurrentSkinId = 3;
    // the VIP items (bodies 14 and 15, wheel kinds 8 and 9) are owned already: the shop would add them
    record.SkinsSaveData.OpenedSkins = {0, 1, 3, 14, 15};
    record.SkinsSaveData.OpenedWheels = {0, 1, 8, 9};
    record.FreeMissilesSaveData.FreeMissilesToday = 1;
    record.FreeMissilesSaveData.LastFreeMissilesRenewal = "2026-12-20T09:30:00";
    // The expected text comes from the game's own serializer, so field order and number format
    // cannot cause a difference.
    const std::string text = SaveDataSerializer::Serialize(record);
    Store(SaveLoadDataService::SaveKey, text);

    BootRun run = Boot();
    ExpectReachedLevelGameState(run);
    EXPECT_EQ(Stored(SaveLoadDataService::SaveKey), text);
}

TEST_F(StartupIntegration, UnreadableSaveStillStartsAndIsKeptAside) {
    // The text breaks off inside an array, after a Money value that looks usable. The new record
    // must therefore show 5000 and not 12, while the broken text is kept unchanged under
    // UnreadableKey.
    Store(SaveLoadDataService::SaveKey, "{\"Money\": 12, \"LevelData\": [");
    BootRun run = Boot();
    ExpectReachedLevelGameState(run);
    EXPECT_NE(run.log.find("Saved data could not be read"), std::string::npos) << run.log;
    EXPECT_EQ(Stored(SaveLoadDataService::UnreadableKey), "{\"Money\": 12, \"LevelData\": [");
    EXPECT_EQ(Stored(SaveLoadDataService::SaveKey).rfind("{\"Money\":5000,", 0), 0u);
}

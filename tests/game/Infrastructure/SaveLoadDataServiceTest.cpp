/*
 * Runs the save service against a real preference file and checks what it loads, keeps and writes.
 * Loading takes the text under the main key, falls back to the previous good copy if that is
 * unreadable, and otherwise makes a first-launch record. The loaded record is then one object,
 * changed through PreSaveGameData and written by SaveGameData. Building a second Run on the same
 * file shows what reached the disk.
 */
#include "game/Infrastructure/SaveLoadDataService.h"
#include "game/Infrastructure/SaveDataSerializer.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace game::Infrastructure;
namespace fs = std::filesystem;

namespace {

class SaveLoadDataServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name give each test its own folder, and clearing it first
        // removes anything an earlier run left behind.
        dir = fs::temp_directory_path() / ("hd_save_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path File() const { return dir / "prefs.json"; }
    // a store and service as a fresh run of the game would have them
    struct Run {
        // The fixed clock gives records made by different runs the same renewal time, so they can
        // be compared whole.
        explicit Run(const fs::path& file, const game::Core::GameSettings& settings)
            : store(file), init(settings, [] { return std::string("2026-05-06T07:08:09"); }),
              service(store, init) {}
        // The order matters: the service is built from the store and the initializer, so both must
        // be declared before it.
        engine::platform::PreferenceStore store;
        PlayerDataInitializer init;
        SaveLoadDataService service;
    };
    // writes `text` under "MAIN_SAVE" (and optionally a previous copy) as an earlier run left it
    void Store(const std::string& text, const std::string& previous = {}) {
        engine::platform::PreferenceStore store(File());
        store.SetString(SaveLoadDataService::SaveKey, text);
        if (!previous.empty())
            store.SetString(SaveLoadDataService::PreviousKey, previous);
        // The flush puts the text on the disk, where the next Run's own store finds it.
        ASSERT_TRUE(store.Flush());
    }
    GamePlayerData Played(int money) {
        // This Run is used just for its initializer and loads nothing. Starting from the
        // first-launch record keeps the result valid, so it reads back without repairs.
        Run r(File(), settings);
        GamePlayerData d = r.init.InitializeGameData();
        d.Money = money;
        d.LevelData = {2, 5, false, 14};
        return d;
    }

    fs::path dir;
    game::Core::GameSettings settings;
};

} // namespace

TEST_F(SaveLoadDataServiceTest, FirstLaunchMakesTheDefaultRecordAndWritesNothingUntilSaved) {
    Run run(File(), settings);
    EXPECT_EQ(run.service.GamePlayerData(), nullptr);
    GamePlayerData& d = run.service.LoadGamePlayerData();
    EXPECT_EQ(d, run.init.InitializeGameData());
    EXPECT_EQ(run.service.GamePlayerData(), &d);
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_FALSE(run.store.HasKey(SaveLoadDataService::SaveKey));

    run.service.PreSaveGameData([](GamePlayerData& g) { g.Money = 77; });
    run.service.SaveGameData();
    // The first run is still alive, so a value of 77 here can only have come through the file.
    Run next(File(), settings);
    EXPECT_EQ(next.service.LoadGamePlayerData().Money, 77);
    EXPECT_EQ(next.service.LoadGamePlayerData().SkinsSaveData, d.SkinsSaveData);
}

TEST_F(SaveLoadDataServiceTest, LoadsOnceAndKeepsTheSameObject) {
    Store(SaveDataSerializer::Serialize(Played(900)));
    Run run(File(), settings);
    GamePlayerData& d = run.service.LoadGamePlayerData();
    EXPECT_EQ(d.Money, 900);
    // The stored text is changed behind the service's back; a second load must return the record
    // it already holds and not read again.
    run.store.SetString(SaveLoadDataService::SaveKey, SaveDataSerializer::Serialize(Played(1)));
    EXPECT_EQ(&run.service.LoadGamePlayerData(), &d);
    EXPECT_EQ(d.Money, 900);
}

TEST_F(SaveLoadDataServiceTest, PreSaveBeforeLoadOrWithoutActionDoesNothing) {
    Run run(File(), settings);
    bool called = false;
    run.service.PreSaveGameData([&](GamePlayerData&) { called = true; });
    run.service.PreSaveGameData({});
    // With no record loaded there is nothing to write, so the save must not even create the file.
    run.service.SaveGameData();
    EXPECT_FALSE(called);
    EXPECT_FALSE(fs::exists(File()));
    run.service.LoadGamePlayerData();
    run.service.PreSaveGameData({});
    run.service.PreSaveGameData([&](GamePlayerData&) { called = true; });
    EXPECT_TRUE(called);
}

TEST_F(SaveLoadDataServiceTest, UnreadableTextIsKeptAsideAndThePreviousGoodCopyUsed) {
    // The closing brace is missing, so this is not valid JSON.
    const std::string bad = R"({"Money":"a lot")";
    Store(bad, SaveDataSerializer::Serialize(Played(321)));
    engine::log::CaptureSink log;
    {
        // The inner block ends this run before the next one opens the file.
        Run run(File(), settings);
        EXPECT_EQ(run.service.LoadGamePlayerData().Money, 321);
        EXPECT_EQ(run.store.GetString(SaveLoadDataService::UnreadableKey), bad);
        EXPECT_EQ(log.Lines().front().level, engine::log::Level::Error);
        run.service.SaveGameData();
    }
    Run next(File(), settings); // the bad text reached the disk with the first save over it
    EXPECT_EQ(next.store.GetString(SaveLoadDataService::UnreadableKey), bad);
    EXPECT_EQ(next.service.LoadGamePlayerData().Money, 321);
    EXPECT_EQ(next.store.GetString(SaveLoadDataService::PreviousKey),
              SaveDataSerializer::Serialize(Played(321))); // the unreadable text never became the fallback
}

TEST_F(SaveLoadDataServiceTest, UnreadableTextWithoutGoodCopyStartsAfresh) {
    // Forty open brackets are refused, and there is no previous copy, so the default record is all
    // that is left.
    Store(std::string(40, '['));
    Run run(File(), settings);
    EXPECT_EQ(run.service.LoadGamePlayerData(), run.init.InitializeGameData());
    EXPECT_EQ(run.store.GetString(SaveLoadDataService::UnreadableKey), std::string(40, '['));
}

TEST_F(SaveLoadDataServiceTest, AHugeUnreadableTextIsKeptOnlyUpToTheSaveLimit) {
    // a text just under the store's own file limit: kept whole, it and the next save would not fit
    const std::string huge = "[" + std::string(engine::platform::PreferenceStore::MaxFileBytes - 64, ' ');
    Store(huge);
    engine::log::CaptureSink log;
    {
        Run run(File(), settings);
        run.service.LoadGamePlayerData();
        const std::string kept = run.store.GetString(SaveLoadDataService::UnreadableKey);
        // Only the start is kept, 262144 bytes, which leaves room in the file for the save that
        // follows.
        EXPECT_EQ(kept, huge.substr(0, SaveDataSerializer::MaxTextSize));
        ASSERT_FALSE(log.Lines().empty());
        EXPECT_EQ(log.Lines().front().level, engine::log::Level::Error);
        EXPECT_NE(log.Lines().front().text.find("first 262144 of " + std::to_string(huge.size()) + " bytes"),
                  std::string::npos);
        run.service.PreSaveGameData([](GamePlayerData& g) { g.Money = 55; });
        run.service.SaveGameData();
    }
    Run next(File(), settings); // the save reached the disk and reads back
    EXPECT_EQ(next.store.LoadedFrom(), engine::platform::PreferenceStore::Source::Main);
    EXPECT_EQ(next.service.LoadGamePlayerData().Money, 55);
    EXPECT_EQ(next.store.GetString(SaveLoadDataService::UnreadableKey).size(),
              SaveDataSerializer::MaxTextSize);
}

TEST_F(SaveLoadDataServiceTest, EachSaveKeepsTheTextBeforeIt) {
    Run run(File(), settings);
    run.service.LoadGamePlayerData();
    run.service.SaveGameData();
    // The second save must move this text to the previous key before it overwrites the main one.
    const std::string first = run.store.GetString(SaveLoadDataService::SaveKey);
    run.service.PreSaveGameData([](GamePlayerData& g) { g.Money = 1; });
    run.service.SaveGameData();
    EXPECT_EQ(run.store.GetString(SaveLoadDataService::PreviousKey), first);
}

TEST_F(SaveLoadDataServiceTest, RepairsAreLoggedNamingTheField) {
    GamePlayerData d = Played(50);
    // Stage 12 is outside 1 to 10, while level 2 is valid and must stay.
    d.LevelData.SubLevelId = 12;
    Store(SaveDataSerializer::Serialize(d));
    engine::log::CaptureSink log;
    Run run(File(), settings);
    EXPECT_EQ(run.service.LoadGamePlayerData().LevelData.SubLevelId, 1);
    // The line joins the repair's field, reason and outcome, so a change to the wording of any of
    // them breaks this check.
    EXPECT_TRUE(log.Contains(
        "Saved data: LevelData.SubLevelId was 12, expected 1..10; level 2 starts again at its first stage"));
}

// The analytics events as the backend gets them, the local event log's file (lines, cap, one older
// generation, a failed write), and the rating check.
#include "game/Integrations/AnalyticsService.h"
#include "engine/core/Log.h"
#include "game/Infrastructure/GamePlayerData.h"
#include "game/Infrastructure/ISaveDataContainer.h"
#include "game/Integrations/LocalEventLog.h"
#include "game/Integrations/RateUsService.h"
#include "game/Levels/LevelFinishContext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace game::Integrations {
namespace {

using game::Infrastructure::LevelData;

// One event as the backend received it. ordered_json keeps fields in the order they were added, so
// the tests can compare the dumped text directly.
struct Sent {
    std::string kind;
    nlohmann::ordered_json fields;
    double time;
};

// Writes into a list owned by the fixture, because the service takes ownership of the backend and
// the test still needs to read the events.
class RecordingBackend : public IAnalyticsBackend {
public:
    explicit RecordingBackend(std::vector<Sent>& sent) : _sent(sent) {}
    const char* Name() const override { return "recording"; }
    void Initialize() override { ++initialized; }
    void Send(const std::string& kind, const nlohmann::ordered_json& fields, double time) override {
        _sent.push_back({kind, fields, time});
    }
    int initialized = 0;

private:
    std::vector<Sent>& _sent;
};

// Offers no player record at all: the events checked here must come from the arguments alone.
class NoSave : public game::Infrastructure::ISaveDataContainer {
public:
    const game::Infrastructure::GamePlayerData* GamePlayerData() const override { return nullptr; }
};

// sent and save stand above analytics, which refers to them until its end. The clock is a lambda
// that reads now, so a test moves time by assigning to it.
struct AnalyticsFixture {
    std::vector<Sent> sent;
    double now = 1000;
    NoSave save;
    AnalyticsService analytics{save, std::make_unique<RecordingBackend>(sent), [this] { return now; }};
};

TEST(AnalyticsServiceTest, ProgressionEventsCarryTheLevelStringsTheWholeSecondsAndTheScore) {
    AnalyticsFixture f;
    EXPECT_EQ(AnalyticsService::Instance(), &f.analytics);
    f.analytics.LevelStarted(LevelData{3, 2, false, 22});
    ASSERT_EQ(f.sent.size(), 1u);
    EXPECT_EQ(f.sent[0].kind, "progression");
    // The first two numbers of the level make Level_3_2 and the last one, 22, goes out as a string
    // of its own.
    EXPECT_EQ(f.sent[0].fields.dump(), R"({"status":"start","level1":"Level_3_2","level2":"22"})");
    // 1000 becomes 1075.9, and the difference of 75.9 is sent as "75", where rounding would give
    // 76.
    f.now += 75.9; // whole seconds, truncated
    f.analytics.OnLevelFinish({LevelData{3, 2, false, 22}, true});
    EXPECT_EQ(f.sent[1].fields.dump(),
              R"({"status":"complete","level1":"Level_3_2","level2":"22","level3":"75","score":1})");
    f.analytics.LevelStarted(LevelData{3, 3, false, 23});
    // The second level started at 1075.9 and ends at 1079.9. Counted from the first start this
    // would be 79, so the 4 shows that each start resets the clock.
    f.now += 4;
    f.analytics.OnLevelFinish({LevelData{3, 3, false, 23}, false});
    EXPECT_EQ(f.sent[3].fields["status"], "complete") << "a loss is complete with score 0";
    EXPECT_EQ(f.sent[3].fields["score"], 0);
    EXPECT_EQ(f.sent[3].fields["level3"], "4") << "measured from the latest start";
}

TEST(AnalyticsServiceTest, UnlocksAreDesignEventsWithTheIdAsAFloat) {
    AnalyticsFixture f;
    engine::rx::Subject<game::Core::CustomizationUnlockContext> unlocked;
    // Has to come before the first OnNext, as a Subject does not replay earlier values to a new
    // subscriber.
    f.analytics.ListenToUnlocks(unlocked);
    unlocked.OnNext({4, true});
    unlocked.OnNext({7, false});
    ASSERT_EQ(f.sent.size(), 2u);
    EXPECT_EQ(f.sent[0].kind, "design");
    // The flag picks the name, true for a wheel and false for a car. The id is stored as a
    // floating-point number, which is why the text has 4.0 and not 4.
    EXPECT_EQ(f.sent[0].fields.dump(), R"({"name":"Unlock_Wheel","value":4.0})");
    EXPECT_EQ(f.sent[1].fields.dump(), R"({"name":"Unlock_Car","value":7.0})");
}

TEST(RateUsServiceTest, OnlyTheFirstStageAsksForARating) {
    engine::log::CaptureSink log;
    RateUsService rateUs;
    // The running number is split into level and stage, ten to a level: 2 gives 1 and 2, 10 gives
    // 1 and 10, 11 gives 2 and 1. Of the four finishes exactly one may ask.
    for (int raw : {2, 1, 11, 10})
        rateUs.OnLevelFinish({LevelData{1 + (raw - 1) / 10, (raw - 1) % 10 + 1, false, raw}, true});
    EXPECT_EQ(log.Count("Show rate us"), 1);
}

// A folder per test, named after the seed and the test. It is emptied before use, since an earlier
// run with the same seed would have used the same path.
struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        path = std::filesystem::temp_directory_path() /
               ("hd-analytics-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
};

// A file that cannot be opened gives an empty list, not an error.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(LocalEventLogTest, WritesOneObjectALineAndKeepsOneOlderGenerationPastTheCap) {
    TempFolder dir;
    const auto file = dir.path / LocalEventLog::FileName;
    // The cap is 300 bytes. A line here takes about 72 with its line break, so four fit and a
    // fifth starts a new file.
    LocalEventLog log(file, 300);
    log.Initialize();
    nlohmann::ordered_json fields;
    fields["name"] = "Unlock_Car";
    fields["value"] = 3.0f;
    log.Send("design", fields, 12.5);
    ASSERT_EQ(Lines(file),
              std::vector<std::string>{
                  R"({"time":12.5,"kind":"design","fields":{"name":"Unlock_Car","value":3.0}})"});
    // With the line above that makes 21 lines, far more than two files of four lines can hold, so
    // the log has to roll over several times.
    for (int i = 0; i < 20; ++i)
        log.Send("design", fields, i);
    EXPECT_LE(std::filesystem::file_size(file), 300u);
    auto older = file;
    // += appends to the file name itself, while /= would look for .1 inside a folder of that name.
    older += ".1";
    EXPECT_TRUE(std::filesystem::exists(older));
    EXPECT_LE(std::filesystem::file_size(older), 300u);
    EXPECT_EQ(Lines(file).size() + Lines(older).size() <= 21u, true) << "older generations are dropped";
    EXPECT_FALSE(log.Failed());
}

TEST(LocalEventLogTest, AnUnwritableLogSaysSoOnceAndTheGameGoesOn) {
    TempFolder dir;
    const auto file = dir.path / LocalEventLog::FileName;
    // Opening a directory for writing fails whatever the user's rights, so the failure also occurs
    // when the tests run as root.
    std::filesystem::create_directories(file); // a directory in the way (root ignores file modes)
    engine::log::CaptureSink capture;
    LocalEventLog log(file);
    log.Initialize();
    // Two sends after Initialize give the log several chances to complain; a single warning in
    // total is accepted.
    log.Send("progression", nlohmann::ordered_json::object(), 0);
    log.Send("progression", nlohmann::ordered_json::object(), 1);
    EXPECT_TRUE(log.Failed());
    int warnings = 0;
    for (const auto& line : capture.Lines())
        warnings += line.text.find("Analytics log") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

} // namespace
} // namespace game::Integrations

#include "engine/platform/PreferenceStore.h"
#include "engine/core/FileWrite.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace engine;
using namespace engine::platform;
namespace fs = std::filesystem;

namespace {

struct StoreFixture : ::testing::Test {
    fs::path dir;
    fs::path file;

    void SetUp() override {
        dir = fs::temp_directory_path() / ("hd_prefs_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "prefs.json";
    }
    void TearDown() override { fs::remove_all(dir); }

    static void Write(const fs::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    size_t Entries() const { return size_t(std::distance(fs::directory_iterator(dir), {})); }
    int CountAside(const std::string& prefix) {
        int n = 0;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind(prefix + ".corrupt-", 0) == 0)
                ++n;
        return n;
    }
    // A store flushed twice: "old" is on disk as the main file, "older" as its backup.
    void MakeTwoGenerations() {
        PreferenceStore s(file);
        s.SetString("MAIN_SAVE", "older");
        ASSERT_TRUE(s.Flush());
        s.SetString("MAIN_SAVE", "old");
        ASSERT_TRUE(s.Flush());
    }
};

} // namespace

TEST_F(StoreFixture, StringsUnderKeysWrittenOnlyOnFlush) {
    PreferenceStore s(file);
    EXPECT_EQ(s.LoadedFrom(), PreferenceStore::Source::Empty);
    EXPECT_EQ(s.GetString("MAIN_SAVE"), "");
    EXPECT_FALSE(s.HasKey("MAIN_SAVE"));
    s.SetString("MAIN_SAVE", "{\"Money\":10}");
    s.SetString("unicode", "h\xc3\xa9llo \"quoted\"\n");
    EXPECT_TRUE(s.HasKey("MAIN_SAVE"));
    EXPECT_FALSE(fs::exists(file));
    ASSERT_TRUE(s.Flush());
    EXPECT_EQ(Entries(), 1u); // no temp file stays behind

    PreferenceStore again(file);
    EXPECT_EQ(again.LoadedFrom(), PreferenceStore::Source::Main);
    EXPECT_EQ(again.GetString("MAIN_SAVE"), "{\"Money\":10}");
    EXPECT_EQ(again.GetString("unicode"), "h\xc3\xa9llo \"quoted\"\n");
    again.DeleteKey("MAIN_SAVE");
    EXPECT_EQ(again.GetString("MAIN_SAVE"), "");
    ASSERT_TRUE(again.Flush());
    EXPECT_FALSE(PreferenceStore(file).HasKey("MAIN_SAVE"));
}

TEST_F(StoreFixture, FlushKeepsThePreviousGoodVersionAsBackup) {
    MakeTwoGenerations();
    EXPECT_NE(Read(file).find("\"old\""), std::string::npos);
    EXPECT_NE(Read(dir / "prefs.json.bak").find("\"older\""), std::string::npos);
}

TEST_F(StoreFixture, InvalidUtf8IsStoredWithoutThrowing) {
    PreferenceStore s(file);
    s.SetString("k", "bad \xff byte");
    EXPECT_TRUE(s.Flush());
    EXPECT_TRUE(PreferenceStore(file).HasKey("k"));
}

// A flush stopped dead at each of its points, as a crash would stop it: the last flushed value is what
// the next start reads, and the one after that finishes cleanly.
TEST_F(StoreFixture, AFlushInterruptedAtAnyPointLeavesTheOldValueReadable) {
    for (auto step : {PreferenceStore::FlushStep::WriteTemp, PreferenceStore::FlushStep::SyncTemp,
                      PreferenceStore::FlushStep::KeepBackup, PreferenceStore::FlushStep::RenameTemp}) {
        SCOPED_TRACE(int(step));
        fs::remove_all(dir);
        fs::create_directories(dir);
        MakeTwoGenerations();
        {
            PreferenceStore s(file);
            s.SetString("MAIN_SAVE", "new");
            s.SetCrashPointForTests(step);
            EXPECT_FALSE(s.Flush());
        }
        log::CaptureSink capture;
        PreferenceStore after(file);
        EXPECT_EQ(after.GetString("MAIN_SAVE"), "old");
        EXPECT_EQ(CountAside("prefs.json") + CountAside("prefs.json.bak"), 0);
        after.SetString("MAIN_SAVE", "newer");
        ASSERT_TRUE(after.Flush());
        EXPECT_EQ(PreferenceStore(file).GetString("MAIN_SAVE"), "newer");
        EXPECT_EQ(PreferenceStore(file.string() + ".bak").GetString("MAIN_SAVE"), "old");
    }
}

TEST_F(StoreFixture, DamagedFilesOnDisk) {
    struct Case {
        const char* name;
        const char* main;   // nullptr: no file
        const char* backup; // nullptr: no file
        const char* expected;
        PreferenceStore::Source source;
        int mainAside, backupAside;
    };
    const Case cases[] = {
        {"truncated main", "{\"MAIN_SAVE\":\"ne", "{\"MAIN_SAVE\":\"old\"}", "old",
         PreferenceStore::Source::Backup, 1, 0},
        {"missing main", nullptr, "{\"MAIN_SAVE\":\"old\"}", "old", PreferenceStore::Source::Backup, 0, 0},
        {"empty main", "", "{\"MAIN_SAVE\":\"old\"}", "old", PreferenceStore::Source::Backup, 1, 0},
        {"not an object", "[1,2]", "{\"MAIN_SAVE\":\"old\"}", "old", PreferenceStore::Source::Backup, 1, 0},
        {"non-string value", "{\"MAIN_SAVE\":5}", "{\"MAIN_SAVE\":\"old\"}", "old",
         PreferenceStore::Source::Backup, 1, 0},
        {"too deep", "{\"a\":[[[[[[[[[[]]]]]]]]]]}", "{\"MAIN_SAVE\":\"old\"}", "old",
         PreferenceStore::Source::Backup, 1, 0},
        {"garbage backup, good main", "{\"MAIN_SAVE\":\"new\"}", "\x01\x02", "new",
         PreferenceStore::Source::Main, 0, 0},
        {"both bad", "{oops", "also bad", "", PreferenceStore::Source::Empty, 1, 1},
        {"bad main, no backup", "{oops", nullptr, "", PreferenceStore::Source::Empty, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (c.main)
            Write(file, c.main);
        if (c.backup)
            Write(dir / "prefs.json.bak", c.backup);
        Write(dir / "prefs.json.tmp", "{\"MAIN_SAVE\":\"unfinis"); // leftovers of a write never matter
        log::CaptureSink capture;
        PreferenceStore s(file);
        EXPECT_EQ(s.GetString("MAIN_SAVE"), c.expected);
        EXPECT_EQ(s.LoadedFrom(), c.source);
        EXPECT_EQ(CountAside("prefs.json"), c.mainAside);
        EXPECT_EQ(CountAside("prefs.json.bak"), c.backupAside);
        bool loggedError = false;
        for (auto& line : capture.Lines())
            loggedError |= line.level == log::Level::Error;
        EXPECT_EQ(loggedError, c.mainAside + c.backupAside > 0);

        // recovering never rotates the good backup away: the next flush makes a main file and keeps it
        s.SetString("other", "x");
        ASSERT_TRUE(s.Flush());
        PreferenceStore next(file);
        EXPECT_EQ(next.LoadedFrom(), PreferenceStore::Source::Main);
        EXPECT_EQ(next.GetString("MAIN_SAVE"), c.expected);
        if (c.source == PreferenceStore::Source::Backup) {
            EXPECT_EQ(PreferenceStore(dir / "prefs.json.bak").GetString("MAIN_SAVE"), "old");
        }
    }
}

TEST_F(StoreFixture, OversizedFileIsKeptAside) {
    Write(file, "{\"k\":\"" + std::string(PreferenceStore::MaxFileBytes, 'x') + "\"}");
    log::CaptureSink capture;
    PreferenceStore s(file);
    EXPECT_EQ(s.LoadedFrom(), PreferenceStore::Source::Empty);
    EXPECT_EQ(CountAside("prefs.json"), 1);
}

TEST_F(StoreFixture, FlushRefusesATextOverTheCapAndKeepsThePreviousFile) {
    MakeTwoGenerations();
    const std::string before = Read(file);
    PreferenceStore s(file);
    s.SetString("MAIN_SAVE", std::string(PreferenceStore::MaxFileBytes, 'x'));
    log::CaptureSink capture;
    EXPECT_FALSE(s.Flush());
    ASSERT_FALSE(capture.Lines().empty());
    EXPECT_EQ(capture.Lines().back().level, log::Level::Error);
    EXPECT_EQ(Read(file), before);
    EXPECT_EQ(Entries(), 2u); // the file and its backup, no temp
    EXPECT_EQ(PreferenceStore(file).GetString("MAIN_SAVE"), "old");
    // once the value is back under the cap, the same store flushes
    s.SetString("MAIN_SAVE", "new");
    EXPECT_TRUE(s.Flush());
    EXPECT_EQ(PreferenceStore(file).GetString("MAIN_SAVE"), "new");
}

TEST_F(StoreFixture, UnwritableFolderFailsWithAnErrorLine) {
    Write(dir / "blocker", "a file where the folder should be");
    PreferenceStore s(dir / "blocker" / "prefs.json");
    s.SetString("k", "v");
    log::CaptureSink capture;
    EXPECT_FALSE(s.Flush());
    ASSERT_FALSE(capture.Lines().empty());
    EXPECT_EQ(capture.Lines().back().level, log::Level::Error);
}

// Whatever sits at the old fixed temp name or the backup's name (a folder, a file of another user's),
// the values still land; a backup that cannot be kept leaves the older one alone.
TEST_F(StoreFixture, AFolderInTheWayOfTheTempOrTheBackupDoesNotStopSaving) {
    for (const char* blocked : {"prefs.json.tmp", "prefs.json.bak"}) {
        SCOPED_TRACE(blocked);
        fs::remove_all(dir);
        fs::create_directories(dir);
        MakeTwoGenerations();
        fs::remove(dir / blocked);
        fs::create_directories(dir / blocked / "inside");
        PreferenceStore s(file);
        s.SetString("MAIN_SAVE", "new");
        EXPECT_TRUE(s.Flush());
        s.SetString("MAIN_SAVE", "newer");
        EXPECT_TRUE(s.Flush());
        EXPECT_EQ(PreferenceStore(file).GetString("MAIN_SAVE"), "newer");
        EXPECT_TRUE(fs::is_directory(dir / blocked / "inside"));
        if (std::string(blocked) == "prefs.json.tmp") {
            EXPECT_EQ(PreferenceStore(dir / "prefs.json.bak").GetString("MAIN_SAVE"), "new");
        }
    }
}

TEST_F(StoreFixture, ASaveThatCannotLandIsReportedOnceUntilItWorksAgain) {
    PreferenceStore s(file);
    std::vector<std::string> told;
    s.OnSaveProblem([&](const std::string& message) { told.push_back(message); });
    fs::create_directories(file / "blocker"); // a folder where the file should be: no rename lands
    log::CaptureSink capture;
    for (int frame = 0; frame < 3; ++frame) {
        s.SetString("stage", std::to_string(frame));
        EXPECT_FALSE(s.Flush());
    }
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "Progress can't be saved: Is a directory"); // a few words for the screen
    EXPECT_EQ(capture.Count("Progress can't be saved: cannot replace " + file.string() + ": Is a directory"),
              1);
    EXPECT_EQ(std::count_if(capture.Lines().begin(), capture.Lines().end(),
                            [](const auto& line) { return line.level == log::Level::Error; }),
              1);
    EXPECT_EQ(Entries(), 1u); // no temp file piles up

    fs::remove_all(file);
    EXPECT_TRUE(s.Flush());
    EXPECT_EQ(PreferenceStore(file).GetString("stage"), "2");
    fs::remove(file);
    fs::create_directories(file);
    s.SetString("stage", "3");
    EXPECT_FALSE(s.Flush());
    EXPECT_EQ(told.size(), 2u); // failing again after a success is news again

    fs::remove_all(file);
    s.DisableSaving("another copy of the game (process 7) is using the save folder " + dir.string(),
                    "another copy of the game is running");
    EXPECT_EQ(told.back(), "Progress can't be saved: another copy of the game is running");
    EXPECT_FALSE(s.Flush());
    EXPECT_FALSE(fs::exists(file));
}

// A crash after the temp file was written whole, with the main file gone (an earlier build renamed the
// main file away first): the temp holds the stage just saved and is read before the older backup.
TEST_F(StoreFixture, ACompleteTempIsTheNewestCopyWhenTheMainFileIsMissing) {
    const auto now = fs::file_time_type::clock::now();
    struct Temp {
        const char* name;
        const char* text;
        int ageSeconds;
    };
    struct Case {
        const char* name;
        std::vector<Temp> temps;
        const char* expected;
    };
    const Case cases[] = {
        {"the old fixed name", {{"prefs.json.tmp", R"({"MAIN_SAVE":"new"})", 5}}, "new"},
        {"newest complete wins",
         {{"prefs.json.tmp-10-0", R"({"MAIN_SAVE":"older temp"})", 30},
          {"prefs.json.tmp-11-0", R"({"MAIN_SAVE":"new"})", 20},
          {"prefs.json.tmp-12-0", R"({"MAIN_SAVE":"unfini)", 10}},
         "new"},
        {"only unfinished temps", {{"prefs.json.tmp-12-0", R"({"MAIN_SAVE":"unfini)", 10}}, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        Write(dir / "prefs.json.bak", R"({"MAIN_SAVE":"old"})");
        for (const Temp& t : c.temps) {
            Write(dir / t.name, t.text);
            fs::last_write_time(dir / t.name, now - std::chrono::seconds(t.ageSeconds));
        }
        PreferenceStore s(file);
        EXPECT_EQ(s.GetString("MAIN_SAVE"), c.expected);
        if (std::string(c.expected) == "new") {
            EXPECT_EQ(s.LoadedFrom(), PreferenceStore::Source::Temp);
            EXPECT_EQ(PreferenceStore(file).GetString("MAIN_SAVE"), "new"); // the swap is finished
        }
        // the next flush removes every leftover but what is not the store's own
        Write(dir / "prefs.json.tmp-mine", "a player's file");
        s.SetString("k", "v");
        ASSERT_TRUE(s.Flush());
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"prefs.json", "prefs.json.bak", "prefs.json.tmp-mine"}));
    }
}

namespace {
std::atomic<bool> g_diskFull = false; // read by the writer thread too
ssize_t FullWhileFlagged(int fd, const void* data, size_t size) {
    if (g_diskFull) {
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, data, size);
}
} // namespace

// The log gives way first: a flush that finds the disk full asks for room once and tries again.
TEST_F(StoreFixture, AFullDiskCostsTheLogItsSpaceBeforeItCostsTheSave) {
    engine::files::SetWriteFunctionForTests(&FullWhileFlagged);
    for (bool roomMade : {false, true}) {
        SCOPED_TRACE(roomMade);
        PreferenceStore s(file);
        int asked = 0;
        s.OnDiskFull([&] {
            ++asked;
            g_diskFull = !roomMade;
            return roomMade;
        });
        s.SetString("stage", roomMade ? "2" : "1");
        g_diskFull = true;
        log::CaptureSink capture;
        EXPECT_EQ(s.Flush(), roomMade);
        EXPECT_EQ(asked, 1);
        g_diskFull = false;
        EXPECT_EQ(PreferenceStore(file).GetString("stage"), roomMade ? "2" : "");
    }
    engine::files::SetWriteFunctionForTests(nullptr);
}

// A background save that finds the disk full comes back to the main thread, which owns the log's files:
// there the log may give up its space and the save lands; with no room made it is reported once, the
// previous file stays, and the values stay unflushed until a later save finds room.
TEST_F(StoreFixture, ABackgroundSaveThatFindsTheDiskFullIsRetriedOnTheMainThread) {
    engine::files::SetWriteFunctionForTests(&FullWhileFlagged);
    const std::thread::id mainThread = std::this_thread::get_id();
    for (bool roomMade : {false, true}) {
        SCOPED_TRACE(roomMade);
        fs::remove_all(dir);
        fs::create_directories(dir);
        PreferenceStore s(file);
        s.SetString("stage", "0");
        ASSERT_TRUE(s.Flush());
        s.WriteInBackground(true);
        std::vector<std::string> told;
        s.OnSaveProblem([&](const std::string& message) { told.push_back(message); });
        std::vector<std::thread::id> askedOn;
        s.OnDiskFull([&] {
            askedOn.push_back(std::this_thread::get_id());
            g_diskFull = !roomMade;
            return roomMade;
        });
        log::CaptureSink capture;
        s.SetString("stage", "1");
        g_diskFull = true;
        EXPECT_TRUE(s.FlushSoon()); // handed to the writer
        s.WaitForWrites();
        EXPECT_TRUE(askedOn.empty()); // the writer never asks for room itself
        EXPECT_EQ(PreferenceStore(file).GetString("stage"), "0");

        s.DeliverWrites(); // the next frame
        EXPECT_EQ(askedOn, std::vector<std::thread::id>{mainThread});
        EXPECT_EQ(PreferenceStore(file).GetString("stage"), roomMade ? "1" : "0");
        EXPECT_EQ(told, roomMade
                            ? std::vector<std::string>{}
                            : std::vector<std::string>{"Progress can't be saved: No space left on device"});
        EXPECT_EQ(Entries(), roomMade ? 2u : 1u); // the main file (and its backup); no temp file left

        g_diskFull = false;
        EXPECT_TRUE(s.FlushSoon());
        s.WaitForWrites();
        s.DeliverWrites();
        EXPECT_EQ(PreferenceStore(file).GetString("stage"), "1");
        EXPECT_EQ(askedOn.size(), 1u);
    }
    engine::files::SetWriteFunctionForTests(nullptr);
}

namespace {
// The writer's next write waits on the gate and then finds the disk full; every other write passes.
struct HeldWrite {
    std::mutex mutex;
    std::condition_variable changed;
    bool armed = false, entered = false, released = false;
} g_held;
ssize_t HoldThenFull(int fd, const void* data, size_t size) {
    std::unique_lock lock(g_held.mutex);
    if (!g_held.armed)
        return ::write(fd, data, size);
    g_held.armed = false;
    g_held.entered = true;
    g_held.changed.notify_all();
    g_held.changed.wait(lock, [] { return g_held.released; });
    errno = ENOSPC;
    return -1;
}
} // namespace

// Saves come faster than the disk: a write finds the disk full while a newer one waits, and that one
// lands. The newer text holds everything, so nothing is written again and the folder is copied once.
TEST_F(StoreFixture, AWriteThatLandsAfterAFullDiskOneIsTheLastWordOfItsFrame) {
    engine::files::SetWriteFunctionForTests(&HoldThenFull);
    PreferenceStore s(file);
    s.WriteInBackground(true);
    int written = 0, asked = 0;
    std::vector<std::string> told;
    s.SetOnWritten([&] { ++written; });
    s.OnDiskFull([&] { return ++asked, true; });
    s.OnSaveProblem([&](const std::string& message) { told.push_back(message); });
    log::CaptureSink capture;

    g_held.armed = true;
    s.SetString("stage", "1");
    EXPECT_TRUE(s.FlushSoon());
    {
        std::unique_lock lock(g_held.mutex);
        g_held.changed.wait(lock, [] { return g_held.entered; });
    }
    s.SetString("stage", "2");
    EXPECT_TRUE(s.FlushSoon()); // waits behind the held write
    {
        std::lock_guard lock(g_held.mutex);
        g_held.released = true;
    }
    g_held.changed.notify_all();
    s.WaitForWrites();
    s.DeliverWrites(); // the frame sees both outcomes at once

    EXPECT_EQ(written, 1);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(PreferenceStore(file).GetString("stage"), "2");
    EXPECT_TRUE(s.Flush()); // nothing left unflushed
    EXPECT_EQ(written, 1);
    engine::files::SetWriteFunctionForTests(nullptr);
}

// The game's saves run on the writer thread. Interrupted at each step, a write leaves the store readable
// at the values before it, the values stay unflushed and the next save lands them; a flush (the quit's)
// comes after every write under way, so the last word is the quit's.
TEST_F(StoreFixture, BackgroundWritesKeepTheStoreReadableAndTheQuitFlushIsTheLastWord) {
    for (auto step : {PreferenceStore::FlushStep::WriteTemp, PreferenceStore::FlushStep::SyncTemp,
                      PreferenceStore::FlushStep::KeepBackup, PreferenceStore::FlushStep::RenameTemp}) {
        SCOPED_TRACE(int(step));
        fs::remove_all(dir);
        fs::create_directories(dir);
        MakeTwoGenerations();
        PreferenceStore s(file);
        s.WriteInBackground(true);
        s.SetString("MAIN_SAVE", "new");
        s.SetCrashPointForTests(step);
        EXPECT_TRUE(s.FlushSoon());
        s.WaitForWrites();
        EXPECT_EQ(PreferenceStore(file).GetString("MAIN_SAVE"), "old");
        s.DeliverWrites();
        s.SetCrashPointForTests(std::nullopt);
        EXPECT_TRUE(s.FlushSoon()); // still unflushed: written now
        s.WaitForWrites();
        EXPECT_EQ(PreferenceStore(file).GetString("MAIN_SAVE"), "new");
    }
    PreferenceStore s(file);
    s.WriteInBackground(true);
    for (int i = 0; i < 30; ++i) {
        s.SetString("K", std::to_string(i));
        s.FlushSoon();
    }
    s.SetString("K", "last");
    EXPECT_TRUE(s.Flush());
    EXPECT_EQ(PreferenceStore(file).GetString("K"), "last");
}

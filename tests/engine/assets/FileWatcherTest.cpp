/*
 * Tests a watcher that calls back when a watched file appears or its time stamp changes, and stays
 * silent when the file goes away. One test polls by hand with CheckNow, the other lets a FrameLoop
 * do the polling. The fixture gives each test the same temporary path, cleared before and after,
 * and a call counter that the callbacks raise.
 */
#include "engine/assets/FileWatcher.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;
using namespace engine::assets;
namespace fs = std::filesystem;

namespace {

struct WatcherFixture : ::testing::Test {
    fs::path path = fs::temp_directory_path() / ("hd_watch_" + std::to_string(::getpid()) + ".json");
    int calls = 0;
    void SetUp() override { fs::remove(path); }
    void TearDown() override { fs::remove(path); }
    // writes and moves the stamp on, so file systems with coarse times still see a change
    void Write(const std::string& text, int secondsLater) {
        // The temporary stream closes at the end of this statement, so no late flush can overwrite
        // the stamp set next.
        std::ofstream(path) << text;
        fs::last_write_time(path, fs::file_time_type::clock::now() + std::chrono::seconds(secondsLater));
    }
};

} // namespace

TEST_F(WatcherFixture, ReportsAppearanceAndChangesNotRemovals) {
    FileWatcher watcher;
    watcher.Watch(path, [&](const fs::path& p) {
        EXPECT_EQ(p, path);
        ++calls;
    });
    watcher.CheckNow();
    EXPECT_EQ(calls, 0);
    Write("{}", 1);
    watcher.CheckNow();
    watcher.CheckNow();
    EXPECT_EQ(calls, 1);
    Write("{\"a\":1}", 2);
    watcher.CheckNow();
    EXPECT_EQ(calls, 2);
    fs::remove(path);
    watcher.CheckNow();
    EXPECT_EQ(calls, 2);
    Write("{}", 3);
    watcher.CheckNow();
    EXPECT_EQ(calls, 3);
}

TEST_F(WatcherFixture, PollsOncePerSecondOfUnscaledTimeFromTheLoop) {
    Time time;
    FrameLoop loop(time);
    Write("{}", 0);
    {
        FileWatcher watcher(loop);
        auto id = watcher.Watch(path, [&](const fs::path&) { ++calls; });
        time.SetTimeScale(0); // a paused game still reloads its settings
        Write("{\"a\":1}", 5);
        // 59 frames of 1/60 s stay short of the one-second poll; the 60th reaches it.
        for (int i = 0; i < 59; ++i)
            loop.RunFrame(1.0 / 60);
        EXPECT_EQ(calls, 0);
        loop.RunFrame(1.0 / 60);
        EXPECT_EQ(calls, 1);
        watcher.Unwatch(id);
        Write("{\"a\":2}", 9);
        for (int i = 0; i < 120; ++i)
            loop.RunFrame(1.0 / 60);
        EXPECT_EQ(calls, 1);
    }
    loop.RunFrame(1.0); // the watcher took its hook with it
}

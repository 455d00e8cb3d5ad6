/*
 * Rewrites a settings file on disk and checks that a record already in use follows a valid change
 * and ignores an invalid one. The record is loaded once, then handed with a FileWatcher to the
 * reloader; after that each rewrite reaches it through CheckNow.
 */
#include "game/Infrastructure/GameSettingsReloader.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace game::Infrastructure;
namespace fs = std::filesystem;

TEST(GameSettingsReloader, AChangedFileUpdatesTheSameRecordOnlyWhenItValidates) {
    const fs::path path = fs::temp_directory_path() / ("hd_reload_" + std::to_string(::getpid()) + ".json");
    auto write = [&](const std::string& timeToFall) {
        std::ofstream(path, std::ios::trunc)
            << R"({"TimeToFall":)" << timeToFall
            << R"(,"MovementSettings":{"InputSpeedFunction":{"Keys":[{"Time":0,"Value":0},{"Time":1,"Value":1}]}}})";
    };
    write("0.25");
    game::Core::GameSettings settings;
    ASSERT_FALSE(game::Core::GameSettings::LoadFromFile(path.string(), settings));
    engine::assets::FileWatcher watcher;
    GameSettingsReloader reloader(watcher, settings, path.string());

    write("0.375"); // another size, so the change shows even within one clock tick
    watcher.CheckNow();
    // 0.375 has an exact binary form, so comparing the floats with EXPECT_EQ is sound.
    EXPECT_EQ(settings.TimeToFall(), 0.375f);
    EXPECT_EQ(reloader.ReloadCount(), 1);

    engine::log::CaptureSink log;
    // The rejected text must leave the last good state, 0.375 and one reload, untouched.
    write("-1");
    watcher.CheckNow();
    EXPECT_EQ(settings.TimeToFall(), 0.375f);
    EXPECT_EQ(reloader.ReloadCount(), 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::log::Level::Error);
    fs::remove(path);
}

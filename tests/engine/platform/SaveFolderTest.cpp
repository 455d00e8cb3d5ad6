/*
 * Exercises how the game picks, migrates and locks its save folder, against the real file system
 * and environment. Scratch folders sit under the temp directory with the process id in their
 * names, so test processes running side by side do not share them. Each is removed on the test's
 * last line, which a failed ASSERT skips. Environment changes go through a scoped guard, so later
 * tests see the old values.
 */
#include "engine/platform/SaveFolder.h"
#include "engine/platform/SaveFolderLock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

using namespace engine::platform;
namespace fs = std::filesystem;

TEST(SaveFolder, FlagFolderIsCreatedAndUsed) {
    // Neither "nested" nor its parent exists after the cleanup, so Resolve has to create both
    // levels.
    fs::path dir = fs::temp_directory_path() / ("hd_save_" + std::to_string(::getpid())) / "nested";
    fs::remove_all(dir.parent_path());
    std::string error;
    auto folder = SaveFolder::Resolve(dir.string(), error);
    ASSERT_TRUE(folder) << error;
    EXPECT_EQ(*folder, dir);
    EXPECT_TRUE(fs::is_directory(dir));

    // The temporary stream closes at the end of the statement, so the file is on disk before
    // Resolve is given its path as a folder.
    std::ofstream(dir / "file") << "x";
    EXPECT_FALSE(SaveFolder::Resolve((dir / "file").string(), error));
    EXPECT_NE(error.find("cannot use save folder"), std::string::npos);
    fs::remove_all(dir.parent_path());
}

namespace {
// Sets an environment variable for one scope (nullptr: unset), putting the old value back after.
struct EnvValue {
    std::string name;
    // A copy, because setenv may invalidate the pointer from getenv. Empty means the variable was
    // unset, which differs from set to "".
    std::optional<std::string> old;
    EnvValue(const char* n, const char* value) : name(n) {
        if (const char* v = std::getenv(n))
            old = v;
        if (value)
            ::setenv(n, value, 1);
        else
            ::unsetenv(n);
    }
    ~EnvValue() {
        if (old)
            ::setenv(name.c_str(), old->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
};
} // namespace

TEST(SaveFolder, AnEmptyOrRelativeXdgDataHomeMeansUnset) {
    EnvValue home("HOME", "/home/player");
    const fs::path expected = "/home/player/.local/share/HexDerby/HexDerby";
    // The cast gives all three elements one type; a bare nullptr would stop the list's type from
    // being deduced.
    for (const char* xdg : {(const char*)nullptr, "", "relative/share"}) {
        EnvValue value("XDG_DATA_HOME", xdg);
        EXPECT_EQ(SaveFolder::UserDataFolder(), expected) << (xdg ? xdg : "(unset)");
    }
    EnvValue value("XDG_DATA_HOME", "/data");
    EXPECT_EQ(SaveFolder::UserDataFolder(), fs::path("/data/HexDerby/HexDerby"));
}

TEST(SaveFolder, ProgressInAnEarlierFolderIsTakenOverOnlyWhenTheRightOneHasNone) {
    fs::path root = fs::temp_directory_path() / ("hd_takeover_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::path right = root / "HexDerby" / "HexDerby", old = root / "hexderby", empty = root / "empty";
    fs::create_directories(right);
    fs::create_directories(old);
    fs::create_directories(empty);
    std::ofstream(old / "prefs.json") << R"({"LevelData":"7"})";
    std::ofstream(old / "hexderby.log") << "old";
    // A log alone does not count as progress: the right folder has one here and the takeover still
    // happens.
    std::ofstream(right / "hexderby.log") << "new";

    // The first candidate holds no store, so the search has to move on to the second.
    auto from = SaveFolder::TakeOverEarlierStore(right, {empty, old});
    EXPECT_EQ(from, old);
    EXPECT_TRUE(fs::exists(right / "prefs.json"));
    EXPECT_FALSE(fs::exists(old / "prefs.json"));
    EXPECT_TRUE(fs::exists(old / "hexderby.log")); // the new folder's own file is not overwritten

    // The first takeover moved this file away; without a new one, the refusal below could just
    // mean there was nothing to take.
    std::ofstream(old / "prefs.json") << R"({"LevelData":"1"})";
    EXPECT_FALSE(SaveFolder::TakeOverEarlierStore(right, {old})); // the right folder has a store now
    EXPECT_TRUE(fs::exists(old / "prefs.json"));
    fs::remove_all(root);
}

TEST(SaveFolder, OneCopyHoldsTheFolderUntilItLetsGo) {
    fs::path dir = fs::temp_directory_path() / ("hd_lock_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        SaveFolderLock first(dir);
        ASSERT_TRUE(first.Held()) << first.Problem();
        SaveFolderLock second(dir); // a lock of its own, as another process would take
        EXPECT_FALSE(second.Held());
        EXPECT_TRUE(second.HeldByAnother());
        // Both locks live in this process, so the holder named in the message is our own id.
        EXPECT_NE(
            second.Problem().find("another copy of the game (process " + std::to_string(::getpid()) + ")"),
            std::string::npos)
            << second.Problem();
    }
    EXPECT_TRUE(SaveFolderLock(dir).Held()); // released with its holder
    fs::remove_all(dir);
}

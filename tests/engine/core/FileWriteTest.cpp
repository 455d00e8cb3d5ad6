// Writes that land whole or not at all: a full disk, a folder in the way, leftovers of a crash.
#include "engine/core/FileWrite.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace engine::files;

namespace {

// Every test works in a directory of its own: the process id separates parallel runs and the test
// name separates tests within one process.
struct FileWriteTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("hd_filewrite_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // Tests install failing writers and never undo it themselves. Resetting here also covers a
        // test that an ASSERT ended early, so the next one does not inherit a full disk.
        SetWriteFunctionForTests(nullptr);
        fs::remove_all(dir);
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The empty braces become the end iterator. Direct children are counted, so one unremoved temp
    // file turns 1 into 2.
    size_t Entries() const { return size_t(std::distance(fs::directory_iterator(dir), {})); }
};

// Fails the way write(2) does: -1 with the reason in errno, which the error text is expected to
// carry.
ssize_t DiskFull(int, const void*, size_t) {
    errno = ENOSPC;
    return -1;
}
// accepts a few bytes, then the disk is full
ssize_t FillsUp(int fd, const void* data, size_t size) {
    // Counts the bytes accepted so far and survives between calls. For 100 bytes the first call
    // takes 10; the next finds room at 10, fails and resets it for the next use.
    static size_t room = 0;
    if (size == 0 || room >= 10) {
        room = 0;
        errno = ENOSPC;
        return -1;
    }
    size_t n = std::min<size_t>(size, 10 - room);
    room += n;
    // A real write, so a partial file exists on disk when the failure comes.
    return ::write(fd, data, n);
}

} // namespace

TEST_F(FileWriteTest, ReplaceLandsWholeOrLeavesTheOldFileAndNoTemp) {
    const fs::path file = dir / "shot.png";
    std::string error;
    ASSERT_TRUE(ReplaceFile(file, "first", error)) << error;
    ASSERT_TRUE(ReplaceFile(file, "second", error)) << error;
    EXPECT_EQ(Read(file), "second");
    for (WriteFunction failing : {&DiskFull, &FillsUp}) {
        SetWriteFunctionForTests(failing);
        EXPECT_FALSE(ReplaceFile(file, std::string(100, 'x'), error));
        EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
        EXPECT_EQ(Read(file), "second");
        EXPECT_EQ(Entries(), 1u); // the partial temp file is gone
    }
}

TEST_F(FileWriteTest, ATargetThatIsNotARegularFileIsRefusedAndLeftAlone) {
    std::string error;
    fs::create_directories(dir / "folder.png");
    EXPECT_FALSE(ReplaceFile(dir / "folder.png", "x", error));
    EXPECT_TRUE(fs::is_directory(dir / "folder.png"));
    EXPECT_FALSE(ReplaceFile("/dev/full", "x", error));
    // Writing to this device would fail with ENOSPC, so the wording proves the refusal came from
    // the file type.
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_FALSE(ReplaceFile(dir / "missing" / "shot.png", "x", error));
}

TEST_F(FileWriteTest, TempNamesAreFreshAndRecognised) {
    const fs::path target = dir / "prefs.json";
    std::string error;
    auto a = WriteTempBeside(target, "a", error);
    auto b = WriteTempBeside(target, "b", error);
    ASSERT_TRUE(a && b) << error;
    EXPECT_NE(*a, *b);
    EXPECT_TRUE(IsTempOf(*a, target));
    EXPECT_EQ(Read(*b), "b");
    EXPECT_FALSE(WriteTempBeside(target, "abcdef", error, 3)); // a crash mid-write leaves the part
    for (const char* name : {"prefs.json.tmp", "prefs.json.tmp-old", "prefs.json.tmp-12", "prefs.json.tmp-1-",
                             "other.json.tmp-1-2", "prefs.json.bak"})
        EXPECT_FALSE(IsTempOf(dir / name, target)) << name;
    // A matching file name is not enough; the directory must match too.
    EXPECT_FALSE(IsTempOf(dir / "sub" / "prefs.json.tmp-1-2", target));
}

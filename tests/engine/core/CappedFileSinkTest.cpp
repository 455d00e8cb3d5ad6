// The log file never crowds out the saves: a size cap, a reserve of free disk, and a full disk all stop
// it cleanly.
#include "engine/core/CappedFileSink.h"
#include "engine/core/FileWrite.h"

#include <spdlog/logger.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::log::CappedFileSink;

namespace {

struct SinkFixture : ::testing::Test {
    fs::path dir, path;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("hd_logsink_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = dir / "hexderby.log";
    }
    void TearDown() override {
        // The write function outlives the test. It is put back here too, so a test that ends early
        // cannot leave DiskFull in place for the next.
        engine::files::SetWriteFunctionForTests(nullptr);
        fs::remove_all(dir);
    }
    // 100 lines of about 60 bytes through a logger on `sink`
    static void LogLines(const std::shared_ptr<CappedFileSink>& sink, int lines = 100) {
        // The logger lives only for this call and shares the sink, which the caller can go on
        // inspecting. The bare "%v" pattern adds no time or level, so line sizes stay predictable.
        spdlog::logger logger("test", sink);
        logger.set_pattern("%v");
        for (int i = 0; i < lines; ++i)
            logger.info("line {:03} of the run, long enough to add up to the cap soon", i);
    }
    // A missing file gives "" just as an empty one does.
    std::string Text() const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// Fails the way write() does on a full disk: -1 with the reason in errno.
ssize_t DiskFull(int, const void*, size_t) {
    errno = ENOSPC;
    return -1;
}

} // namespace

TEST_F(SinkFixture, StopsAtItsCapWithANote) {
    auto sink = std::make_shared<CappedFileSink>(path.string(), true, 1000);
    LogLines(sink);
    EXPECT_TRUE(sink->Stopped());
    const std::string text = Text();
    // The extra 100 bytes leave room for the closing note. A cap of 1000 bytes is below 1 KiB, so
    // the note says 0.
    EXPECT_LE(text.size(), 1100u);
    EXPECT_NE(text.find("line 000"), std::string::npos);
    EXPECT_NE(text.find("[log file full at 0 KiB; later lines go to the console only]"), std::string::npos);
    EXPECT_EQ(text.find("line 099"), std::string::npos);
}

TEST_F(SinkFixture, AFailedWriteStopsItForGood) {
    auto sink = std::make_shared<CappedFileSink>(path.string(), true);
    engine::files::SetWriteFunctionForTests(&DiskFull);
    LogLines(sink, 3);
    EXPECT_TRUE(sink->Stopped());
    engine::files::SetWriteFunctionForTests(nullptr);
    LogLines(sink, 3); // no retry once the disk said no
    EXPECT_EQ(Text(), "");
}

TEST_F(SinkFixture, ANearlyFullDiskStopsItAndThePreviousRunsLogGivesWay) {
    std::ofstream(dir / "hexderby.log.1") << "the previous run";
    // Captured by reference: changing it later changes what the sink is told. It does not grow
    // when the old log is deleted, so that deletion cannot let logging go on.
    uint64_t free = 100 * 1024 * 1024;
    auto sink = std::make_shared<CappedFileSink>(path.string(), true, CappedFileSink::DefaultMaxBytes,
                                                 1024 * 1024, [&](const std::string&) { return free; });
    LogLines(sink, 10);
    EXPECT_FALSE(sink->Stopped());
    EXPECT_TRUE(fs::exists(dir / "hexderby.log.1"));
    // 10 bytes above the 1 MiB reserve, too little for even one line.
    free = 1024 * 1024 + 10;
    LogLines(sink, 400); // the space is looked at again after 16 KiB of lines
    EXPECT_TRUE(sink->Stopped());
    EXPECT_FALSE(fs::exists(dir / "hexderby.log.1"));
    // 16 KiB until the next look plus some slack, and the first 10 lines at up to 70 bytes each.
    EXPECT_LT(Text().size(), 17u * 1024 + 10 * 70);
}

TEST_F(SinkFixture, ASaveThatFindsTheDiskFullGetsTheLogsSpace) {
    std::ofstream(dir / "hexderby.log.1") << "the previous run";
    auto sink = std::make_shared<CappedFileSink>(path.string(), true);
    LogLines(sink, 10);
    // True means space was given up: the previous log is deleted and the current one emptied.
    EXPECT_TRUE(sink->GiveUpSpace());
    EXPECT_TRUE(sink->Stopped());
    EXPECT_FALSE(fs::exists(dir / "hexderby.log.1"));
    LogLines(sink, 10);
    EXPECT_EQ(Text(), "");
    EXPECT_FALSE(sink->GiveUpSpace()); // nothing left to give
}

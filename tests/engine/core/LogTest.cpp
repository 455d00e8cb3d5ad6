/*
 * Log output is observed in two ways. A CaptureSink on the stack collects the lines logged while
 * it lives, which serves the formatting tests, and a real file in a temporary directory shows what
 * log::Init does with the output of earlier runs.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace engine;

TEST(Log, PlaceholdersBoolsAndFloatsPrintAsTheGameExpects) {
    log::CaptureSink capture;
    // Widened to double, 0.6f would need digits such as 0.60000002, so the short text shows that
    // it is formatted as a float.
    log::Info("Win Rate is {0}", 0.6f);
    log::Info("{0} and {1}", true, false);
    log::Error("Wrong initial values was set");
    log::Info("{0} {0}", 3);
    log::Info("shortest {0}", 0.1f);
    ASSERT_EQ(capture.Lines().size(), 5u);
    EXPECT_EQ(capture.Lines()[0].text, "Win Rate is 0.6");
    EXPECT_EQ(capture.Lines()[1].text, "True and False");
    EXPECT_TRUE(capture.ContainsError("Wrong initial values was set"));
    EXPECT_EQ(capture.Lines()[3].text, "3 3");
    EXPECT_EQ(capture.Lines()[4].text, "shortest 0.1");
}

TEST(Log, MalformedFormatLogsRawTextInsteadOfThrowing) {
    log::CaptureSink capture;
    EXPECT_NO_THROW(log::Info("broken {0", 1));
    // Index 1 asks for a second argument and only one is given; the raw text must still reach the
    // log.
    EXPECT_NO_THROW(log::Info("missing {1}", 1));
    EXPECT_TRUE(capture.Contains("broken {0"));
    EXPECT_TRUE(capture.Contains("missing {1}"));
}

namespace {
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

TEST(Log, ThePreviousRunsFileIsKeptAsDotOne) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("hd_log_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "hexderby.log").string();
    // Both streams are temporaries that close at the end of their statement, so the contents are
    // on disk before Init moves the files.
    std::ofstream(path + ".1") << "two runs ago\n";
    std::ofstream(path) << "last run\n";

    log::Init(path, false);
    log::Error("this run");
    EXPECT_EQ(ReadAll(path + ".1"), "last run\n"); // one generation: the older one is replaced
    log::Init(path, false);                        // again in the same run: appended, not rotated
    log::Error("still this run");
    log::Init(); // closes the file
    EXPECT_EQ(ReadAll(path + ".1"), "last run\n");
    const std::string now = ReadAll(path);
    EXPECT_EQ(now.find("last run"), std::string::npos);
    EXPECT_NE(now.find("this run"), std::string::npos);
    EXPECT_NE(now.find("still this run"), std::string::npos);
    fs::remove_all(dir);
}

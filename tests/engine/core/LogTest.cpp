#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Log, PlaceholdersBoolsAndFloatsPrintAsTheGameExpects) {
    log::CaptureSink capture;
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
    EXPECT_NO_THROW(log::Info("missing {1}", 1));
    EXPECT_TRUE(capture.Contains("broken {0"));
    EXPECT_TRUE(capture.Contains("missing {1}"));
}

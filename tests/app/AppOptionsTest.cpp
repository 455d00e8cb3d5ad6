/*
 * Feeds argument lists to ParseOptions and checks its three outcomes: options to run with, exit
 * code 2 with a message for a bad flag, and exit code 0 with a text for help. Parse puts the
 * program name in front, where main would find argv[0], so the tests list only the flags.
 */
#include "app/AppOptions.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

using namespace app;

namespace {

ParseResult Parse(std::initializer_list<const char*> args) {
    std::vector<const char*> argv = {"hexderby"};
    argv.insert(argv.end(), args);
    return ParseOptions(int(argv.size()), argv.data());
}

} // namespace

TEST(AppOptions, DefaultsAndEveryFlag) {
    ParseResult none = Parse({});
    EXPECT_FALSE(none.ShouldExit());
    EXPECT_FALSE(none.options.headless);
    // -1 marks a run without the flag, as 0 is a valid count of its own, checked at the end of
    // this test.
    EXPECT_EQ(none.options.frames, -1);
    EXPECT_FALSE(none.options.seed);
    EXPECT_FALSE(none.options.online);
    EXPECT_EQ(none.options.ads, "test");

    // The seed is 2^64 - 1, the largest a 64-bit value holds. --stages=3 takes its value after an
    // equals sign, the other flags as the next argument.
    ParseResult all =
        Parse({"--headless",  "--frames",     "600",      "--seed",       "18446744073709551615",
               "--save-dir",  "/tmp/x",       "--online", "--fullscreen", "--size",
               "1920x1080",   "--screenshot", "shot.png", "--safe-area",  "0,88,0,34",
               "--bots-only", "--stages=3",   "--ads",    "none",         "--quality",
               "medium",      "--stage",      "5-10",     "--benchmark"});
    ASSERT_FALSE(all.ShouldExit()) << all.output;
    const AppOptions& o = all.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.seed, UINT64_MAX);
    EXPECT_EQ(o.saveDir, "/tmp/x");
    EXPECT_TRUE(o.online);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.width, 1920);
    EXPECT_EQ(o.height, 1080);
    EXPECT_EQ(o.screenshot, "shot.png");
    EXPECT_EQ(o.safeArea, (SafeArea{0, 88, 0, 34}));
    EXPECT_TRUE(o.botsOnly);
    EXPECT_EQ(o.stages, 3);
    EXPECT_EQ(o.ads, "none");
    EXPECT_EQ(o.quality, "medium");
    // Stops the test here when no stage was parsed, since the next lines dereference it.
    ASSERT_TRUE(o.stage);
    EXPECT_EQ(o.stage->level, 5);
    EXPECT_EQ(o.stage->stage, 10);
    EXPECT_TRUE(o.benchmark);
    EXPECT_EQ(Parse({"--frames", "0"}).options.frames, 0);
}

TEST(AppOptions, BadFlagsExitWithStatusTwoAndSayWhatWasWrong) {
    struct Case {
        std::vector<const char*> args;
        const char* mentions;
    };
    // A number must be valid to its last character, so 12abc does not pass as 12. The twenty nines
    // exceed 2^64 - 1, one step past what the test above accepts. For --stage, 0-1 and 2-11 are
    // refused while 5-10 is accepted above.
    const std::vector<Case> cases = {
        {{"--bogus"}, "--bogus"},
        {{"--frames"}, "--frames"},
        {{"--frames", "ten"}, "ten"},
        {{"--frames", "-5"}, "-5"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "12abc"}, "12abc"},
        {{"--seed", "99999999999999999999"}, "--seed"},
        {{"--size", "1080"}, "WxH"},
        {{"--size", "0x100"}, "0x100"},
        {{"--size", "10x10x10"}, "10x10x10"},
        {{"--safe-area", "1,2,3"}, "L,T,R,B"},
        {{"--safe-area", "1,2,3,-4"}, "1,2,3,-4"},
        {{"--stages", "0"}, "--stages"},
        {{"--ads", "real"}, "real"},
        {{"--quality", "ultra"}, "ultra"},
        {{"--stage", "3"}, "LEVEL-STAGE"},
        {{"--stage", "0-1"}, "0-1"},
        {{"--stage", "2-11"}, "2-11"},
        {{"--stage", "2-x"}, "2-x"},
        {{"stray"}, "stray"},
        {{"--headless=maybe"}, "--headless"},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"hexderby"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        ParseResult r = ParseOptions(int(argv.size()), argv.data());
        SCOPED_TRACE(c.mentions);
        EXPECT_EQ(r.exitCode, 2);
        // The message must repeat the flag, the bad value or the expected form, so that a user can
        // tell which argument to change.
        EXPECT_NE(r.output.find(c.mentions), std::string::npos) << r.output;
    }
}

TEST(AppOptions, HelpListsTheFlagsAndExitsZero) {
    ParseResult help = Parse({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* flag :
         {"--headless", "--frames", "--seed", "--save-dir", "--online", "--size", "--safe-area"})
        EXPECT_NE(help.output.find(flag), std::string::npos) << flag;
}

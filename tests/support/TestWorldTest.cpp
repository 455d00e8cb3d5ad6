// The fixture's own promises: frame counting, StepUntil, the captured log, the temporary save folder.
#include "tests/support/TestWorld.h"

#include "engine/di/Scope.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>

using tests::support::TestWorld;
using tests::support::TestWorldOptions;

TEST(TestWorld, StepSecondsRunsTheFramesTheTimeNeeds) {
    struct Case {
        double frameTime, seconds;
        int frames;
    };
    for (Case c :
         {Case{1.0 / 60, 0.5, 30}, Case{1.0 / 60, 0.1, 6}, Case{0.02, 0.05, 3}, Case{1.0 / 60, 0, 0}}) {
        TestWorldOptions o;
        o.frameTime = c.frameTime;
        TestWorld tw(o);
        EXPECT_EQ(tw.StepSeconds(c.seconds), c.frames) << c.seconds << " s at " << c.frameTime;
        EXPECT_EQ(tw.FramesRun(), c.frames);
    }
}

// One world serves all three calls, so the frame totals add up: 0, then 3, then 3 + 5 = 8.
TEST(TestWorld, StepUntilChecksBeforeEachFrameAndStopsAtTheLimit) {
    TestWorld tw;
    EXPECT_TRUE(tw.StepUntil([] { return true; }, 10));
    EXPECT_EQ(tw.FramesRun(), 0); // already true: no frame
    EXPECT_TRUE(tw.StepUntil([&] { return tw.Time().FrameCount() >= 3; }, 10));
    EXPECT_EQ(tw.FramesRun(), 3);
    EXPECT_FALSE(tw.StepUntil([] { return false; }, 5));
    EXPECT_EQ(tw.FramesRun(), 8);
}

TEST(TestWorld, StepStopsWhenTheQuitSequenceHasEnded) {
    TestWorld tw;
    // The quit is queued before any frame has run, so the first frame is the one that reports it;
    // the 100 asked for below is far more than the sequence needs.
    tw.RequestQuit();
    // the report in frame 1, then 0.2 s of grace: 12 more frames at 60 fps
    EXPECT_EQ(tw.Step(100), 13);
    EXPECT_TRUE(tw.App().IsFinished());
}

TEST(TestWorld, SameSeedGivesTheSameRandomSequence) {
    TestWorldOptions o;
    o.seed = 4242;
    // Both worlds are alive at once, each with its own engine and temporary folder, and are drawn
    // from in turn; a random state shared between them would make the pairs differ.
    TestWorld a(o), b(o);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(a.World().GetRandom().Range(0, 1000000), b.World().GetRandom().Range(0, 1000000));
}

TEST(TestWorld, CapturesLogLinesAndScriptsInput) {
    TestWorld tw;
    engine::log::Error("Wrong initial values was set");
    EXPECT_TRUE(tw.Log().ContainsError("Wrong initial values was set"));
    tw.Input().PressKey(engine::input::Key::J);
    // The key press lands in this frame's input phase, so it cannot be seen before the step.
    // GetKeyDown is read straight after, while that frame is still the current one.
    tw.Step();
    EXPECT_TRUE(tw.InputState().GetKeyDown(engine::input::Key::J));
}

TEST(TestWorld, SaveFolderIsFreshAndRemovedAfterwards) {
    std::filesystem::path dir;
    {
        TestWorld tw;
        // A copy of the path, since the world that owns the original is gone when the folder is
        // looked for again.
        dir = tw.SaveDir();
        EXPECT_TRUE(std::filesystem::is_directory(dir));
        EXPECT_EQ(tw.Prefs().GetString("MAIN_SAVE"), "");
        // Leaves the store a value to write out at teardown, so the last check also covers the
        // order of flush and removal.
        tw.Prefs().SetString("MAIN_SAVE", "x");
        // Compares addresses: repeated calls must hand out the same scope, not make another.
        EXPECT_EQ(&tw.Container(), &tw.Container());
    }
    EXPECT_FALSE(std::filesystem::exists(dir));
}

/*
 * Plays scripted key, touch and stick events into an Input and checks what a game would read back,
 * frame by frame. Each test posts events through the script, runs a frame so that the loop updates
 * the input, then reads the result. The order of posts and frames is therefore the thing under
 * test: events posted in one gap between frames meet the input together, and moving a Frame() call
 * changes the expected values.
 */
#include "engine/input/Input.h"
#include "engine/core/FrameLoop.h"
#include "engine/input/ScriptedInputBackend.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::input;

namespace {
// Members are built in declaration order, and the loop and the script each take a reference to the
// member above them, so time must stay before loop and input before script.
struct InputFixture : ::testing::Test {
    Time time;
    FrameLoop loop{time};
    Input input;
    ScriptedInputBackend script{input};
    // Hooks the input to the loop; RunFrame is the only thing that updates it in these tests.
    InputFixture() { input.Attach(loop); }
    // The 0.1 s default makes one frame worth 0.3 on a key axis that moves 3 units per second.
    void Frame(double dt = 0.1) { loop.RunFrame(dt); }
};
} // namespace

TEST_F(InputFixture, KeyDownHeldUpEachInTheirFrames) {
    script.PressKey(Key::Space);
    Frame();
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKey(Key::Space));
    Frame();
    EXPECT_FALSE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKey(Key::Space));
    // The frame that reports the release already reads the key as not held, and the up flag lasts
    // that one frame.
    script.ReleaseKey(Key::Space);
    Frame();
    EXPECT_TRUE(input.GetKeyUp(Key::Space));
    EXPECT_FALSE(input.GetKey(Key::Space));
    Frame();
    EXPECT_FALSE(input.GetKeyUp(Key::Space));
    EXPECT_FALSE(input.GetKey(Key::None));
}

TEST_F(InputFixture, PressAndReleaseBetweenFramesSpreadsOverTwoFrames) {
    // Down and up arrive in the same gap. The up is put off to the second frame, so a game polling
    // once per frame sees both.
    script.PressKey(Key::Space);
    script.ReleaseKey(Key::Space);
    script.PressKey(Key::A); // other keys are not held back
    Frame();
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    EXPECT_FALSE(input.GetKeyUp(Key::Space));
    EXPECT_TRUE(input.GetKeyDown(Key::A));
    Frame();
    EXPECT_FALSE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKeyUp(Key::Space));
}

TEST_F(InputFixture, TouchPhasesMovedStationaryAndDelta) {
    script.TouchDown(1, {10, 10});
    Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    script.TouchMove(1, {15, 12});
    // Two moves in one gap merge: the delta runs from last frame's position to the newest one,
    // (20, 30) - (10, 10) = (10, 20).
    script.TouchMove(1, {20, 30});
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(10, 20));
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(0, 0));
    script.TouchUp(1, {25, 30});
    Frame();
    ASSERT_EQ(input.TouchCount(), 1); // counted in its last frame
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).position, Vec2(25, 30));
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputFixture, TapBetweenFramesIsBeganThenEndedWithCountOneEach) {
    script.Tap(0, {5, 5});
    Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputFixture, TwoTapsOfOneFingerInOneGapTakeFourFrames) {
    script.Tap(0, {5, 5});
    // The second tap of the same finger waits until the first has shown its end, so there is one
    // touch in each of the four frames and no phase is lost.
    script.Tap(0, {50, 50});
    std::vector<TouchPhase> phases;
    for (int i = 0; i < 4; ++i) {
        Frame();
        ASSERT_EQ(input.TouchCount(), 1) << i;
        phases.push_back(input.GetTouch(0).phase);
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began,
                                               TouchPhase::Ended}));
    EXPECT_EQ(input.GetTouch(0).position, Vec2(50, 50));
}

TEST_F(InputFixture, BadTouchIndexAndUnmatchedEventsAreHarmless) {
    script.TouchUp(3, {1, 1});
    script.TouchMove(4, {1, 1});
    script.ReleaseKey(Key::W);
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(input.GetKeyUp(Key::W));
    // With no touches at all, index 5 still gives a touch that can be read, with finger id 0.
    EXPECT_EQ(input.GetTouch(5).fingerId, 0);
    EXPECT_EQ(input.GetAxis("Jump"), 0.0f);
}

TEST_F(InputFixture, ReleaseAllCancelsTouchesAndReleasesKeys) {
    script.PressKey(Key::D);
    script.TouchDown(1, {1, 1});
    Frame();
    // Takes effect in the next frame: the key gets a normal up, while the touch ends as Canceled
    // and not as Ended.
    input.ReleaseAll();
    Frame();
    EXPECT_TRUE(input.GetKeyUp(Key::D));
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
}

// Key axis: 3 units/s toward the pressed side, 3 units/s back, snap to 0 on the opposite key.
TEST_F(InputFixture, HorizontalAxisSmoothing) {
    // One 0.1 s frame: the press is sent first, then the release, and Key::None sends nothing.
    // Held keys and the axis value carry over from row to row, so the rows can't be reordered.
    struct Step {
        const char* what;
        Key press, release;
        float expected;
    };
    // The fourth frame would reach 1.2 and is capped. Releasing D gives 1 - 0.3 = 0.7; the left
    // arrow drops that to 0 and moves to -0.3 in the same frame; with both arrows down the target
    // is 0, so -0.3 + 0.3 = 0.
    const Step steps[] = {
        {"D held 0.1 s", Key::D, Key::None, 0.3f},
        {"0.2 s", Key::None, Key::None, 0.6f},
        {"0.3 s", Key::None, Key::None, 0.9f},
        {"caps at 1", Key::None, Key::None, 1.0f},
        {"released: back 0.3", Key::None, Key::D, 0.7f},
        {"left arrow: snap to 0 then -0.3", Key::LeftArrow, Key::None, -0.3f},
        {"both held: back toward 0", Key::RightArrow, Key::None, 0.0f},
    };
    for (const Step& s : steps) {
        if (s.press != Key::None)
            script.PressKey(s.press);
        if (s.release != Key::None)
            script.ReleaseKey(s.release);
        Frame(0.1);
        EXPECT_NEAR(input.GetAxis("Horizontal"), s.expected, 1e-5f) << s.what;
    }
    // Both arrows are still held here, and the raw axis cancels them out.
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
}

TEST_F(InputFixture, AxisUsesUnscaledTimeAndStickWithDeadZone) {
    // Scaled time stands still, yet the axis must still climb by 3 * 0.1 = 0.3.
    time.SetTimeScale(0);
    script.PressKey(Key::W);
    Frame(0.1);
    EXPECT_NEAR(input.GetAxis("Vertical"), 0.3f, 1e-5f);

    // W stays held, so the keys' share goes on climbing to 0.6 beneath the stick. The source with
    // the larger magnitude wins: 0.9 against 0.6, sign kept.
    script.SetStick({0.18f, -0.9f});
    Frame(0.1);
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.0f, 1e-6f); // inside the dead zone
    EXPECT_NEAR(input.GetAxis("Vertical"), -0.9f, 1e-6f);  // the stick outweighs the keys' 0.6
    // Just past the dead zone the stick value comes through as it is, 0.19, not rescaled from the
    // zone's edge.
    script.SetStick({0.19f, -0.5f});
    Frame(0.1);
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.19f, 1e-6f);
    EXPECT_NEAR(input.GetAxis("Vertical"), 0.9f, 1e-5f); // keys' 0.9 outweighs the stick
}

TEST_F(InputFixture, ScheduledActionsRunOnTheirFrame) {
    // Frames count from 0, so an action for frame 2 runs in the third Frame() call.
    script.At(2, [](ScriptedInputBackend& s) { s.PressKey(Key::Space); });
    Frame();
    Frame();
    EXPECT_FALSE(input.GetKey(Key::Space));
    Frame();
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
}

TEST_F(InputFixture, DisabledInputDropsNewPressesButLetsHeldOnesGo) {
    script.PressKey(Key::D);
    script.TouchDown(1, {1, 1});
    Frame();
    // Disabling lets go of what was held: D reports an up and finger 1 is canceled. Space and
    // finger 2 come later and are dropped, which is why the count stays at 1.
    input.SetEnabled(false); // a quit was requested
    script.PressKey(Key::Space);
    script.TouchDown(2, {5, 5});
    Frame();
    EXPECT_FALSE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKeyUp(Key::D));
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputFixture, ModalScreenHidesKeysAxesAndTouchesButNotTheUiTouches) {
    script.PressKey(Key::D);
    Frame();
    // Modal hides input from the game's getters but doesn't release it: D stays held and finger 1
    // is still tracked, and Touches() shows it where TouchCount() reads 0.
    input.SetModal(true); // a full-screen card is up
    script.PressKey(Key::Space);
    script.TouchDown(1, {5, 5});
    Frame();
    EXPECT_FALSE(input.GetKeyDown(Key::Space));
    EXPECT_FALSE(input.GetKey(Key::D));
    EXPECT_FALSE(input.AnyKeyDown());
    EXPECT_EQ(input.GetAxis("Horizontal"), 0);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0);
    EXPECT_EQ(input.TouchCount(), 0);
    ASSERT_EQ(input.Touches().size(), 1u); // the UI still routes the finger to the card
    input.SetModal(false);                 // the card went: what is still held reads again
    // No frame has run since modal went off, so the hiding happens when a value is read, not when
    // the input updates.
    EXPECT_TRUE(input.GetKey(Key::D));
    EXPECT_GT(input.GetAxis("Horizontal"), 0);
    EXPECT_EQ(input.TouchCount(), 1);
}

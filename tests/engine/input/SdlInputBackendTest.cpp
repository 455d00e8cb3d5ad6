// SDL events fed by hand (no window, no video subsystem): coordinate conversion and finger ids.
#include "engine/input/SdlInputBackend.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::input;

namespace {
// Coordinates are window points from the upper left, as SDL reports them. Zeroing the event leaves
// `which` at 0, which marks a real mouse and not one SDL made from a touch.
SDL_Event MouseButton(uint32_t type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}
// SDL gives finger positions as fractions of the window, 0 to 1 from the upper left. All fingers
// share one touch device, so only the finger id tells them apart.
SDL_Event Finger(uint32_t type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
} // namespace

TEST(SdlInputBackend, MouseIsTouchZeroInDrawablePixelsFromTheLowerLeft) {
    Input input;
    SdlInputBackend sdl(input, false);
    sdl.SetWindowSize(400, 300, 800, 600); // high-DPI: two pixels per point
    sdl.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
    input.Update(0.016f);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, Input::MouseFingerId);
    // Points are doubled to pixels and y is flipped: x = 100 * 2 = 200, y = 600 - 50 * 2 = 500.
    EXPECT_EQ(input.GetTouch(0).position, Vec2(200, 500));
    EXPECT_TRUE(input.GetKeyDown(Key::Mouse0));

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.state = SDL_BUTTON_LMASK;
    move.motion.x = -10; // outside the window: still tracked
    move.motion.y = 50;
    sdl.HandleEvent(move);
    sdl.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, -10, 50));
    input.Update(0.016f);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    // The position isn't clamped to the window: -10 * 2 = -20.
    EXPECT_EQ(input.GetTouch(0).position, Vec2(-20, 500));
}

TEST(SdlInputBackend, FingersGetLowestFreeIdsAndSynthesisedMouseIsIgnored) {
    Input input;
    SdlInputBackend sdl(input, false);
    sdl.SetWindowSize(100, 100, 100, 100);
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 900, 0.25f, 0.25f));
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 901, 0.5f, 0.5f));
    SDL_Event synth = MouseButton(SDL_MOUSEBUTTONDOWN, 25, 25);
    // SDL can also send a touch as a mouse event, marked with this id. Taking it as well would
    // count the finger twice and give three touches.
    synth.button.which = SDL_TOUCH_MOUSEID;
    sdl.HandleEvent(synth);
    input.Update(0.016f);
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    // x = 0.25 * 100 = 25, y = 100 - 25 = 75.
    EXPECT_EQ(input.GetTouch(0).position, Vec2(25, 75));
    EXPECT_EQ(input.GetTouch(1).fingerId, 2);

    sdl.HandleEvent(Finger(SDL_FINGERUP, 900, 0.25f, 0.25f));
    input.Update(0.016f);
    // The first update shows the finger's end, the second drops it from the list.
    input.Update(0.016f);
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 902, 0.1f, 0.1f)); // reuses the freed id 1
    input.Update(0.016f);
    ASSERT_EQ(input.TouchCount(), 2);
    // The new finger has the lower id but comes second: finger 2 moved up to index 0, so an index
    // doesn't identify a finger.
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
}

TEST(SdlInputBackend, KeysByScancodeIgnoringRepeats) {
    Input input;
    SdlInputBackend sdl(input, false);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    // Only the scancode is filled in, so the key must be found by its physical place, not by its
    // keycode.
    e.key.keysym.scancode = SDL_SCANCODE_A;
    sdl.HandleEvent(e);
    input.Update(0.016f);
    EXPECT_TRUE(input.GetKeyDown(Key::A));
    e.key.repeat = 1;
    sdl.HandleEvent(e);
    input.Update(0.016f);
    EXPECT_FALSE(input.GetKeyDown(Key::A));
    EXPECT_TRUE(input.GetKey(Key::A));
}

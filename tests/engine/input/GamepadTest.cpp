// A virtual game controller (SDL's virtual joystick driver, no hardware): its events go through
// SdlInputBackend into the axes and keys. Skipped where SDL's game-controller subsystem does not start.
#include "engine/input/Input.h"
#include "engine/input/SdlInputBackend.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::input;

namespace {
// Attaches a virtual pad for each test and feeds its events by hand. A skip in SetUp still leads
// to TearDown, so cleanup checks how far setup got.
struct VirtualPad : ::testing::Test {
    Input input;
    std::unique_ptr<SdlInputBackend> sdl;
    int device = -1;

    void SetUp() override {
        // Lets joystick events through without a focused window, which a test run does not have.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        sdl = std::make_unique<SdlInputBackend>(input, true);
        if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER))
            GTEST_SKIP() << "no game-controller subsystem here";
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        if (device < 0)
            GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
        // Delivers the device-added event so the backend can open the pad; Joystick() finds only
        // opened devices.
        Pump();
    }
    void TearDown() override {
        if (device >= 0)
            SDL_JoystickDetachVirtual(device);
        // Passes on the removal event while the backend still exists.
        if (sdl)
            Pump();
        sdl.reset();
    }
    void Pump() {
        // Device state must be polled before the queue is drained, and Input updates last so that
        // it sees all new events.
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            sdl->HandleEvent(e);
        input.Update(0.1f);
    }
    SDL_Joystick* Joystick() { return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device)); }
};
} // namespace

TEST_F(VirtualPad, LeftStickSteersWithDeadZoneAndSouthButtonIsAKey) {
    SDL_Joystick* js = Joystick();
    ASSERT_NE(js, nullptr);
    SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_LEFTX, int16_t(0.1f * 32767));  // inside 0.19
    SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_LEFTY, int16_t(-0.5f * 32767)); // SDL's y points down
    Pump();
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
    // The value stays 0.5: beyond the dead zone it is not rescaled, which would give about 0.38.
    EXPECT_NEAR(input.GetAxis("Vertical"), 0.5f, 0.01f);
    // The negative range is one step longer than the positive one, so this tests the extreme.
    SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    SDL_JoystickSetVirtualButton(js, SDL_CONTROLLER_BUTTON_A, 1);
    Pump();
    EXPECT_NEAR(input.GetAxis("Horizontal"), -1.0f, 1e-4f);
    // Checked after a single Pump, while the press is still new.
    EXPECT_TRUE(input.GetKeyDown(Key::GamepadSouth));
}

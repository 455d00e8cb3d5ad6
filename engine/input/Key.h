#pragma once
// Keys the game and the developer tools read. Gamepad buttons are keys too, so that "jump" can be read the
// same way from Space or a controller's south button.
#include <cstdint>
#include <string_view>

namespace engine::input {

enum class Key : uint16_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    // mouse buttons (left is also touch 0 while held)
    Mouse0, Mouse1, Mouse2,
    // gamepad buttons, by position (south = A on most pads)
    GamepadSouth, GamepadEast, GamepadWest, GamepadNorth, GamepadStart, GamepadBack,
    GamepadLeftShoulder, GamepadRightShoulder,
    GamepadDpadUp, GamepadDpadDown, GamepadDpadLeft, GamepadDpadRight,
    Count
};

inline constexpr int KeyCount = int(Key::Count);

} // namespace engine::input

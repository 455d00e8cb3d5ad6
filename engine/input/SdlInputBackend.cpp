/*
 * Translates each SDL event into calls on Input as it arrives: keys and buttons through lookups
 * that give Key::None for anything unmapped, mouse and finger positions into pixels, stick motion
 * into a slot's value. Two maps carry state between events: finger ids from finger down to finger
 * up, and opened pads with their stick slot from device added to device removed. Finger motion or
 * stick motion whose source is not in its map is dropped, so the down or added event has to come
 * first.
 */
#include "engine/input/SdlInputBackend.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

#include <algorithm>

namespace engine::input {

namespace {

// The range checks rely on Key listing its letters, Alpha1 to Alpha9 and F1 to F12 in the order of
// SDL's scancodes: SDL_SCANCODE_C is two past A and gives Key::C. SDL puts 0 after 9 while Key
// puts Alpha0 before Alpha1, so 0 needs its own case.
Key FromScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return Key(int(Key::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return Key(int(Key::Alpha1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return Key(int(Key::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
    case SDL_SCANCODE_0:
        return Key::Alpha0;
    case SDL_SCANCODE_SPACE:
        return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return Key::Return;
    case SDL_SCANCODE_ESCAPE:
        return Key::Escape;
    case SDL_SCANCODE_BACKSPACE:
        return Key::Backspace;
    case SDL_SCANCODE_TAB:
        return Key::Tab;
    case SDL_SCANCODE_LEFT:
        return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT:
        return Key::RightArrow;
    case SDL_SCANCODE_UP:
        return Key::UpArrow;
    case SDL_SCANCODE_DOWN:
        return Key::DownArrow;
    case SDL_SCANCODE_LSHIFT:
        return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
        return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
        return Key::LeftControl;
    case SDL_SCANCODE_RCTRL:
        return Key::RightControl;
    case SDL_SCANCODE_LALT:
        return Key::LeftAlt;
    case SDL_SCANCODE_RALT:
        return Key::RightAlt;
    default:
        return Key::None;
    }
}

Key FromControllerButton(uint8_t b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
        return Key::GamepadSouth;
    case SDL_CONTROLLER_BUTTON_B:
        return Key::GamepadEast;
    case SDL_CONTROLLER_BUTTON_X:
        return Key::GamepadWest;
    case SDL_CONTROLLER_BUTTON_Y:
        return Key::GamepadNorth;
    case SDL_CONTROLLER_BUTTON_START:
        return Key::GamepadStart;
    case SDL_CONTROLLER_BUTTON_BACK:
        return Key::GamepadBack;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return Key::GamepadLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return Key::GamepadRightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return Key::GamepadDpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return Key::GamepadDpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return Key::GamepadDpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return Key::GamepadDpadRight;
    default:
        return Key::None;
    }
}

Key FromMouseButton(uint8_t b) {
    switch (b) {
    case SDL_BUTTON_LEFT:
        return Key::Mouse0;
    case SDL_BUTTON_RIGHT:
        return Key::Mouse1;
    case SDL_BUTTON_MIDDLE:
        return Key::Mouse2;
    default:
        return Key::None;
    }
}

// SDL's axes run from -32768 to 32767, so full negative travel divides to slightly below -1 and
// the clamp brings it back.
float AxisValue(int16_t raw) {
    return std::clamp(float(raw) / 32767.0f, -1.0f, 1.0f);
}

} // namespace

SdlInputBackend::SdlInputBackend(Input& input, bool openGamepads) : _input(input) {
    _input.AddBackend(this);
    if (openGamepads) {
        // A failure here is not fatal: keyboard, mouse and touch still work, and the flag stays
        // false so that the destructor does not quit a subsystem it never started.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
            _gamepadSubsystem = true;
        else
            log::Warning("Input: gamepads unavailable ({0})", std::string(SDL_GetError()));
    }
}

SdlInputBackend::~SdlInputBackend() {
    // Pads are closed before the subsystem that owns them is shut down.
    for (auto& [id, pad] : _controllers)
        if (pad.first)
            SDL_GameControllerClose(pad.first);
    if (_gamepadSubsystem)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    _input.RemoveBackend(this);
}

void SdlInputBackend::SetWindowSize(int windowW, int windowH, int drawableW, int drawableH) {
    // At least 1 each, because MouseToPixels divides by the window size.
    _fallback = {std::max(windowW, 1), std::max(windowH, 1), std::max(drawableW, 1), std::max(drawableH, 1)};
}

// Id 0, or an id SDL no longer knows, gives the size from SetWindowSize, which is 1 x 1 until that
// is called. The result has no zero or negative dimension, so callers can divide by it.
SdlInputBackend::Size SdlInputBackend::SizeOf(uint32_t windowId) const {
    SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!window)
        return _fallback;
    Size s;
    SDL_GetWindowSize(window, &s.windowW, &s.windowH);
    SDL_GetWindowSizeInPixels(window, &s.pixelW, &s.pixelH);
    if (s.windowW <= 0 || s.windowH <= 0 || s.pixelW <= 0 || s.pixelH <= 0)
        return _fallback; // minimised: keep the last valid size
    return s;
}

// Scales window units to pixels and flips y. With an 800 x 600 window drawn at 1600 x 1200, (100,
// 50) becomes (200, 1100).
Vec2 SdlInputBackend::MouseToPixels(uint32_t windowId, int x, int y) const {
    Size s = SizeOf(windowId);
    float sx = float(s.pixelW) / float(s.windowW), sy = float(s.pixelH) / float(s.windowH);
    return {float(x) * sx, float(s.pixelH) - float(y) * sy};
}

// An id stays with its finger until the finger lifts. With ids 1 and 3 taken, a new finger gets 2.
// Without `allocate`, an unknown finger gives -1 and takes no id.
int SdlInputBackend::FingerSlot(SDL_FingerID finger, bool allocate) {
    auto it = _fingers.find(finger);
    if (it != _fingers.end())
        return it->second;
    if (!allocate)
        return -1;
    int id = 1;
    while (std::any_of(_fingers.begin(), _fingers.end(), [id](auto& f) { return f.second == id; }))
        ++id;
    _fingers[finger] = id;
    return id;
}

void SdlInputBackend::OnControllerAdded(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex))
        return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        log::Warning("Input: could not open gamepad {0} ({1})", deviceIndex, std::string(SDL_GetError()));
        return;
    }
    // The device index only serves to open the pad. Later events carry the instance id, so that is
    // the map's key.
    int32_t instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // SDL counts opens of the same device, so this close only undoes the open above and the pad
    // already in the map stays usable.
    if (_controllers.count(instance)) {
        SDL_GameControllerClose(pad);
        return;
    }
    int slot = 0;
    // Takes the lowest slot no pad holds: if the pad in slot 0 is unplugged, the next one gets 0
    // and the others keep theirs.
    while (slot < Input::GamepadSlots && std::any_of(_controllers.begin(), _controllers.end(),
                                                     [slot](auto& c) { return c.second.second == slot; }))
        ++slot;
    if (slot >= Input::GamepadSlots) {
        SDL_GameControllerClose(pad);
        return;
    }
    _controllers[instance] = {pad, slot};
    log::Info("Input: gamepad connected: {0}",
              std::string(SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
}

void SdlInputBackend::OnControllerRemoved(int32_t instanceId) {
    auto it = _controllers.find(instanceId);
    if (it == _controllers.end())
        return;
    // Done while the entry still gives the slot. A pad that is gone sends no more motion, so its
    // last stick position would otherwise remain.
    _input.SetStick(it->second.second, {0, 0}, false);
    if (it->second.first)
        SDL_GameControllerClose(it->second.first);
    _controllers.erase(it);
}

void SdlInputBackend::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A held key makes SDL send repeated key-down events; only the first one is a press.
        if (!e.key.repeat)
            _input.QueueKey(FromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID)
            break; // synthesised from a finger, which arrives as a touch too
        _input.SetMousePosition(MouseToPixels(e.motion.windowID, e.motion.x, e.motion.y));
        // Touch 0 exists only while the left button is down, so plain hovering updates the mouse
        // position and queues no move.
        if (e.motion.state & SDL_BUTTON_LMASK)
            _input.QueuePointerMove(Input::MouseFingerId, _input.MousePosition());
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID)
            break;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        Vec2 p = MouseToPixels(e.button.windowID, e.button.x, e.button.y);
        _input.SetMousePosition(p);
        // The left button is reported twice, as the key Mouse0 here and as touch 0 below; the
        // other buttons are keys only.
        _input.QueueKey(FromMouseButton(e.button.button), down);
        if (e.button.button == SDL_BUTTON_LEFT) {
            if (down)
                _input.QueuePointerDown(Input::MouseFingerId, p);
            else
                _input.QueuePointerUp(Input::MouseFingerId, p);
        }
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID)
            break; // synthesised from the mouse, which is touch 0 already
        Size s = SizeOf(e.tfinger.windowID);
        // Finger coordinates run from 0 to 1 with y down. On a 1000 x 2000 drawable, (0.25, 0.1)
        // becomes (250, 1800).
        Vec2 p{e.tfinger.x * float(s.pixelW), (1.0f - e.tfinger.y) * float(s.pixelH)};
        int id = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id < 0)
            break;
        if (e.type == SDL_FINGERDOWN)
            _input.QueuePointerDown(id, p);
        else if (e.type == SDL_FINGERMOTION)
            _input.QueuePointerMove(id, p);
        else {
            _input.QueuePointerUp(id, p);
            // Frees the id, so a finger that lands later can be given the same one.
            _fingers.erase(e.tfinger.fingerId);
        }
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        OnControllerAdded(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        OnControllerRemoved(e.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // Which pad sent the button is not passed on, so the same button on two pads acts on one
        // key.
        _input.QueueKey(FromControllerButton(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_CONTROLLERAXISMOTION: {
        auto it = _controllers.find(e.caxis.which);
        if (it == _controllers.end())
            break;
        SDL_GameController* pad = it->second.first;
        // The event reports one axis, but SetStick takes both, so both are read from the pad.
        // Motion of any other axis just sends the left stick's current position again.
        Vec2 stick{
            AxisValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX)),
            -AxisValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY))}; // SDL's y points down
        _input.SetStick(it->second.second, stick);
        break;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            _input.ReleaseAll(); // keys released while unfocused never reach us
        break;
    default:
        break;
    }
}

} // namespace engine::input

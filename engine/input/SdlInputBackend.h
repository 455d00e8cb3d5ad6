#pragma once
// Turns SDL events into Input's raw events. The window backend calls HandleEvent for every SDL event it
// pumps. Mouse and touch positions are converted to drawable pixels with the origin at the lower-left
// corner; the mouse's left button is touch 0, real fingers get the lowest free id from 1 up. Gamepads are
// opened through SDL's game-controller API as they are plugged in.
#include "engine/core/Math.h"
#include "engine/input/IInputBackend.h"

#include <SDL2/SDL.h>

#include <map>

namespace engine::input {

class Input;

class SdlInputBackend : public IInputBackend {
public:
    // `openGamepads` initialises SDL's game-controller subsystem (off in tests that feed events by hand).
    explicit SdlInputBackend(Input& input, bool openGamepads = true);
    ~SdlInputBackend() override;
    SdlInputBackend(const SdlInputBackend&) = delete;
    SdlInputBackend& operator=(const SdlInputBackend&) = delete;

    void HandleEvent(const SDL_Event& event);
    void Poll(Input&) override {}

    // Used when an event's window cannot be found (tests, or events after the window closed):
    // window size in screen points and the drawable size in pixels.
    void SetWindowSize(int windowW, int windowH, int drawableW, int drawableH);

private:
    struct Size {
        int windowW = 1, windowH = 1, pixelW = 1, pixelH = 1;
    };
    Size SizeOf(uint32_t windowId) const;
    Vec2 MouseToPixels(uint32_t windowId, int x, int y) const;
    void OnControllerAdded(int deviceIndex);
    void OnControllerRemoved(int32_t instanceId);
    int FingerSlot(SDL_FingerID finger, bool allocate);

    Input& _input;
    bool _gamepadSubsystem = false;
    Size _fallback;
    std::map<int32_t, std::pair<SDL_GameController*, int>> _controllers; // instance id -> (pad, slot)
    std::map<SDL_FingerID, int> _fingers;
};

} // namespace engine::input

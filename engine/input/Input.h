#pragma once
// Keys, touches and named axes, rebuilt once per frame in the input phase from the raw events that the
// backends queued since the previous frame.
//
//  - A key "went down" in exactly one frame per press, is held in between, "went up" once.
//  - A touch is Began in its first frame and Ended in its last, Moved or Stationary between; the count
//    includes touches that end this frame. A press and release between two frames is reported over two
//    frames (Began, then Ended), never both in one: the later event is carried to the next frame.
//  - The mouse is touch 0 while its left button is down.
//  - "Horizontal" (A/D, arrows, left stick x) and "Vertical" (W/S, arrows, left stick y): keys move the
//    value toward +-1 at 3 units a second and back to 0 at 3 units a second; pressing toward the opposite
//    side snaps it to 0 first. A stick gives its position, 0 inside the dead zone (0.19). When both keys
//    and a stick give a value, the larger magnitude wins.
#include "engine/core/FrameLoop.h"
#include "engine/core/Math.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::input {

class IInputBackend;

struct AxisSettings {
    float sensitivity = 3.0f; // units per second toward the pressed side
    float gravity = 3.0f;     // units per second back to 0
    float deadZone = 0.19f;   // stick values below this magnitude read 0
};

class Input {
public:
    static constexpr int MouseFingerId = 0;
    static constexpr int GamepadSlots = 4;

    Input() = default;
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // --- frame update -----------------------------------------------------------------------------
    // Hooks Update into FramePhase::Input of `loop`, with the frame's unscaled delta time.
    void Attach(FrameLoop& loop);
    void Detach();
    void AddBackend(IInputBackend* backend);
    void RemoveBackend(IInputBackend* backend);
    // Builds this frame's state from the queued events; `dt` drives axis smoothing.
    void Update(float dt);

    // --- queries ----------------------------------------------------------------------------------
    bool GetKeyDown(Key key) const { return !_modal && Valid(key) && _down[size_t(key)]; }
    bool GetKey(Key key) const { return !_modal && Valid(key) && _held[size_t(key)]; }
    bool GetKeyUp(Key key) const { return !_modal && Valid(key) && _up[size_t(key)]; }
    bool AnyKeyDown() const { return !_modal && _down.any(); }

    int TouchCount() const { return _modal ? 0 : int(_touches.size()); }
    // A copy of touch i (0 <= i < TouchCount); an out-of-range index gives a default touch and a log line.
    Touch GetTouch(int index) const;
    // Every touch, modal or not: the UI's pointer routing reads these.
    const std::vector<Touch>& Touches() const { return _touches; }

    // A modal screen (a full-screen card that must be dealt with first) has the input: while set, the
    // key, axis and touch queries above read as if nothing were pressed, so nothing under the card acts
    // on a key or a tap. Touches() still holds every touch, so the card's own buttons work. The state
    // is kept underneath and reads again when the modal screen goes.
    void SetModal(bool modal) { _modal = modal; }
    bool Modal() const { return _modal; }

    // "Horizontal" or "Vertical"; any other name reads 0 with one log line per name.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;

    Vec2 MousePosition() const { return _mousePosition; }
    bool MousePresent() const { return _mousePresent; }
    const AxisSettings& GetAxisSettings() const { return _axis; }
    void SetAxisSettings(const AxisSettings& s) { _axis = s; }

    // --- raw events (backends call these) ---------------------------------------------------------
    void QueueKey(Key key, bool down);
    void QueuePointerDown(int fingerId, Vec2 position);
    void QueuePointerMove(int fingerId, Vec2 position);
    void QueuePointerUp(int fingerId, Vec2 position);
    void QueuePointerCancel(int fingerId);
    void SetMousePosition(Vec2 position);
    // Left stick of gamepad `slot` (-1..1, +y up); `connected` false clears it.
    void SetStick(int slot, Vec2 value, bool connected = true);
    // Forget everything held (focus lost): held keys go up and touches are cancelled next frame.
    void ReleaseAll();
    // While disabled (after a quit request) new raw events are dropped; disabling releases everything.
    void SetEnabled(bool enabled);
    bool Enabled() const { return _enabled; }

private:
    enum class EventType : uint8_t { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, PointerCancel };
    struct Event {
        EventType type;
        int code; // key or finger id
        Vec2 position;
    };
    struct AxisState {
        float value = 0;
    };

    static bool Valid(Key key) { return key > Key::None && key < Key::Count; }
    bool Held(Key key) const { return Valid(key) && _held[size_t(key)]; } // modal or not
    bool ApplyKey(const Event& e, std::vector<int>& changedKeys);
    bool ApplyPointer(const Event& e, std::vector<int>& changedFingers);
    void UpdateAxis(AxisState& axis, bool positive, bool negative, float dt);
    float StickValue(int component) const;
    Touch* FindTouch(int fingerId);

    std::vector<Event> _queue;
    std::bitset<KeyCount> _held, _down, _up;
    std::vector<Touch> _touches;
    std::vector<Vec2> _frameStart; // touch positions at the start of the frame, parallel to _touches
    std::array<Vec2, GamepadSlots> _sticks{};
    Vec2 _mousePosition{0, 0};
    bool _mousePresent = false;
    bool _enabled = true;
    bool _modal = false;
    AxisState _horizontal, _vertical;
    AxisSettings _axis;
    std::vector<IInputBackend*> _backends; // the application's, kept for the run
    FrameLoop* _loop = nullptr;            // the application's loop, which outlives every system
    FrameHook _hook;
    mutable std::vector<std::string> _unknownAxes;
};

} // namespace engine::input

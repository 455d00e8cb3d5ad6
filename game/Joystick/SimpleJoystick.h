#pragma once
// The floating on-screen joystick: the base jumps to where a finger goes down, the knob follows the drag
// within the base, and the whole joystick fades in while held and out when let go. Its deflection is
// Horizontal()/Vertical(); with no deflection on an axis the keyboard/gamepad axis of that name answers.
// Positions are screen pixels; w and h are the base's size and p its padding ratio (chosen by screen width).
// The finger that went down first owns the joystick until it lifts: other fingers (a tap while steering)
// neither move nor release it.
#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"
#include "game/Utils/Singleton.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class RectTransform;
} // namespace engine::ui

namespace game::Joystick {

class SimpleJoystick : public game::Utils::Singleton<SimpleJoystick> {
public:
    static constexpr float HeldAlpha = 0.6f;
    static constexpr float FadeSeconds = 0.2f;

    engine::scene::Handle<engine::ui::Image> joystickImage; // the knob
    float joystickMovementSpeed = 5; // how fast the base follows the finger once the knob is at its rim
    float joysticPaddingOffset = 1;  // p: the base's size over the knob's travel

    // Knob deflections up to DeadZone read 0 (a resting thumb does not steer); past it the rest of the
    // travel maps onto 0..1, so small drags give small turns and the rim the full turn.
    static constexpr float DeadZone = 0.1f;
    static float Response(float deflection);

    float Horizontal() const;
    float Vertical() const;
    engine::Vec2 InputVector() const { return _inputVector; }
    bool Controlling() const { return _controlling; }
    bool MoveJoystick() const { return _moveJoystick; }
    float Test() const { return _test; }
    float MaximumMagnitude() const { return _maximumMagnitude; }

    // Parameters by screen width in pixels: 600 -> p 2, test 1; 800 -> p 2, test 1.3; 1200 -> p 1.5,
    // test 1.8; any other width keeps p and test as they are. Awake calls it with the screen's width.
    void ChooseParameters(int screenWidth);

    void OnPointerDown(const engine::ui::PointerEventData& data);
    void OnDrag(const engine::ui::PointerEventData& data);
    void OnPointerUp(const engine::ui::PointerEventData& data);

    void Awake() override;
    void Update() override;

private:
    engine::Vec2 BaseSize() const;
    engine::ui::RectTransform* KnobRect() const;
    void Fade(float alpha);

    engine::scene::Handle<engine::ui::Image> _backgroundImage;
    engine::scene::Handle<engine::ui::CanvasGroup> _canvasGroup;
    float _test = 1;
    engine::Vec2 _inputVector{0, 0};
    bool _moveJoystick = false;
    bool _controlling = false;
    engine::ui::PointerEventData _lastPointerData;
    engine::Vec2 _lastPosition{0, 0};
    float _maximumMagnitude = 0;
    engine::tween::Tween _fade;
};

} // namespace game::Joystick

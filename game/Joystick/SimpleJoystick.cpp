/*
 * Turns one finger's drag into a deflection vector of length 0 to 1 and moves the knob and base to
 * match. OnPointerDown places the base and claims the finger, OnDrag computes the vector, and
 * OnPointerUp clears it. Update moves the base after the finger when the knob is far enough out,
 * using the last position the pointer events stored. Game code reads the result through Horizontal
 * and Vertical.
 */
#include "game/Joystick/SimpleJoystick.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game::Joystick {

using namespace engine;

void SimpleJoystick::Awake() {
    _backgroundImage = GetComponent<ui::Image>();
    _canvasGroup = GetComponent<ui::CanvasGroup>();
    auto* renderer = GetWorld().Systems().Get<render::Renderer>();
    // Without a renderer the width is 0, which matches no case and leaves the parameters alone.
    ChooseParameters(renderer ? renderer->ScreenWidth() : 0);
}

void SimpleJoystick::ChooseParameters(int screenWidth) {
    switch (screenWidth) {
    case 600:
        joysticPaddingOffset = 2;
        _test = 1;
        break;
    case 800:
        joysticPaddingOffset = 2;
        _test = 1.3f;
        break;
    case 1200:
        joysticPaddingOffset = 1.5f;
        _test = 1.8f;
        break;
    default:
        break;
    }
    Vec2 size = BaseSize();
    float p = joysticPaddingOffset;
    // The threshold Update compares against. With a 300 base and p 2 it is the length of (150,
    // 150), about 212.
    _maximumMagnitude = glm::length(Vec2(size.x / p, size.y / p));
}

Vec2 SimpleJoystick::BaseSize() const {
    auto* rect = GetComponent<ui::RectTransform>();
    return rect ? rect->Size() : Vec2(0, 0);
}

ui::RectTransform* SimpleJoystick::KnobRect() const {
    ui::Image* knob = joystickImage.Get();
    return knob ? knob->GetGameObject().GetComponent<ui::RectTransform>() : nullptr;
}

// Rescales what lies past the dead zone so the output starts from 0 without a jump: 0.55 gives
// (0.55 - 0.1) / 0.9 = 0.5, and -0.55 gives -0.5.
float SimpleJoystick::Response(float deflection) {
    const float size = std::fabs(deflection);
    if (size <= DeadZone)
        return 0;
    const float out = std::min((size - DeadZone) / (1 - DeadZone), 1.0f);
    return deflection < 0 ? -out : out;
}

float SimpleJoystick::Horizontal() const {
    // Tests the raw deflection, so a finger resting inside the dead zone reads 0 and still keeps
    // the keyboard axis out.
    if (_inputVector.x != 0)
        return Response(_inputVector.x);
    auto* input = GetWorld().Systems().Get<input::Input>();
    return input ? input->GetAxis("Horizontal") : 0.0f;
}

float SimpleJoystick::Vertical() const {
    if (_inputVector.y != 0)
        return _inputVector.y;
    auto* input = GetWorld().Systems().Get<input::Input>();
    return input ? input->GetAxis("Vertical") : 0.0f;
}

void SimpleJoystick::Fade(float alpha) {
    ui::CanvasGroup* group = _canvasGroup.Get();
    auto* tweens = GetWorld().Systems().Get<tween::TweenManager>();
    if (!group || !tweens)
        return;
    // Ends the running fade first, or a quick press after a release would leave two tweens writing
    // the same alpha. The new one starts from the current alpha.
    _fade.Kill(false);
    // The tween may outlive the group, so its callbacks hold a handle and check it on each use.
    scene::Handle<ui::CanvasGroup> g(group);
    _fade = tweens->To([g] { return g ? g->Alpha() : 0.0f; },
                       [g](const float& a) {
                           if (ui::CanvasGroup* c = g.Get())
                               c->SetAlpha(a);
                       },
                       alpha, FadeSeconds);
    _fade.SetTarget([g] { return g.IsAlive(); });
}

void SimpleJoystick::OnPointerDown(const ui::PointerEventData& data) {
    if (_controlling && data.pointerId != _lastPointerData.pointerId)
        return; // another finger (a tap while steering): the steering finger keeps the joystick
    _lastPointerData = data;
    _lastPosition = data.position;
    Fade(HeldAlpha);
    // The base must move before OnDrag measures the finger against it; otherwise the press would
    // count as a drag from the base's old place.
    GetTransform().SetPosition({data.position.x, data.position.y, 0});
    OnDrag(data);
    _controlling = true;
}

void SimpleJoystick::OnDrag(const ui::PointerEventData& data) {
    if (_controlling && data.pointerId != _lastPointerData.pointerId)
        return;
    auto* rect = GetComponent<ui::RectTransform>();
    Vec2 local;
    if (!rect || !rect->ScreenPointToLocalPoint(data.position, local))
        return;
    Vec2 size = BaseSize();
    float p = joysticPaddingOffset;
    // With a 300 base and p 2 the knob travels 150: a finger 90 to the right gives 0.6 and a knob
    // at 90, right under it, while one at 300 gives 2, cut to 1, and the knob stops at 150.
    Vec2 v{local.x / size.x * p, local.y / size.y * p};
    float length = glm::length(v);
    if (length > 1)
        v /= length;
    _inputVector = v;
    if (ui::RectTransform* knob = KnobRect())
        knob->SetAnchoredPosition({size.x / p * v.x, size.y / p * v.y});
    _lastPointerData = data;
    _lastPosition = data.position;
}

void SimpleJoystick::OnPointerUp(const ui::PointerEventData& data) {
    if (_controlling && data.pointerId != _lastPointerData.pointerId)
        return;
    Fade(0);
    _moveJoystick = false;
    // Zero on both axes hands Horizontal and Vertical back to the keyboard or gamepad. Centring
    // the knob also stops Update from moving the base.
    _inputVector = {0, 0};
    if (ui::RectTransform* knob = KnobRect())
        knob->SetAnchoredPosition({0, 0});
    _controlling = false;
}

void SimpleJoystick::Update() {
    ui::RectTransform* knob = KnobRect();
    if (!knob)
        return;
    Vec2 k = knob->AnchoredPosition();
    // With a 300 base and p 2 this holds once the knob is about 106 from the centre, since 106 * 2
    // reaches the threshold of 212.
    _moveJoystick = glm::length(k * joysticPaddingOffset) >= _maximumMagnitude;
    if (!_moveJoystick)
        return;
    // Aims the base behind the finger by the knob's offset times _test: a knob at (150, 0) with
    // 1.3 puts the target 195 to the left of the finger.
    Vec3 target{_lastPosition.x - k.x * _test, _lastPosition.y - k.y * _test, 0};
    float step = joystickMovementSpeed * GetWorld().GetTime().DeltaTime();
    GetTransform().SetPosition(math::MoveTowards(GetTransform().Position(), target, step));
}

} // namespace game::Joystick

/*
 * Forwards touch events to the world's SimpleJoystick. The instance is looked up on every event
 * and not stored, so an event that arrives while there is no joystick is dropped.
 */
#include "game/Joystick/JoystickController.h"

#include "game/Joystick/SimpleJoystick.h"

namespace game::Joystick {

void JoystickController::OnPointerDown(const engine::ui::PointerEventData& data) {
    if (SimpleJoystick* joystick = SimpleJoystick::Instance(GetWorld()))
        joystick->OnPointerDown(data);
}

void JoystickController::OnDrag(const engine::ui::PointerEventData& data) {
    if (SimpleJoystick* joystick = SimpleJoystick::Instance(GetWorld()))
        joystick->OnDrag(data);
}

void JoystickController::OnPointerUp(const engine::ui::PointerEventData& data) {
    if (SimpleJoystick* joystick = SimpleJoystick::Instance(GetWorld()))
        joystick->OnPointerUp(data);
}

} // namespace game::Joystick

#pragma once
// The touch area under the joystick: hands its pointer events unchanged to the scene's SimpleJoystick.
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace game::Joystick {

class JoystickController : public engine::scene::Component,
                           public engine::ui::IPointerDownHandler,
                           public engine::ui::IDragHandler,
                           public engine::ui::IPointerUpHandler {
public:
    void OnPointerDown(const engine::ui::PointerEventData& data) override;
    void OnDrag(const engine::ui::PointerEventData& data) override;
    void OnPointerUp(const engine::ui::PointerEventData& data) override;
};

} // namespace game::Joystick

/*
 * Builds two separate things under one canvas: the touch area that receives pointers and the
 * visible joystick that receives none. Events reach the joystick through JoystickController, which
 * looks it up as each event arrives, so the area can be built first. The joystick starts invisible
 * and SimpleJoystick fades it in on a press.
 */
#include "game/Joystick/JoystickBuilder.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/Joystick/JoystickController.h"
#include "game/Joystick/SimpleJoystick.h"

namespace game::Joystick {

using namespace engine;

SimpleJoystick& JoystickBuilder::Build(scene::World& world) {
    // below every other canvas: menus and pop-ups above it get their pointers first
    ui::Canvas& canvas = ui::UiFactory::CreateCanvas(world, "JoystickCanvas", SortingOrder);
    scene::Transform& root = canvas.GetGameObject().GetTransform();

    // the touch area: catches pointers anywhere, draws nothing
    ui::Image& area = ui::UiFactory::CreateImage(world, "JoystickArea", root, {100, 100}, Color(0, 0, 0, 0));
    area.GetGameObject().GetComponent<ui::RectTransform>()->Stretch();
    area.GetGameObject().AddComponent<JoystickController>();

    // The hold lasts until Build returns, so the knob is assigned below before activation is let
    // go.
    auto hold = world.HoldActivation(); // the joystick's Awake finds its image and group
    ui::Image& base =
        ui::UiFactory::CreateImage(world, "Joystick", root, {BaseSize, BaseSize}, Color(1, 1, 1, 0.85f));
    base.SetShape(ui::ImageShape::Ring);
    base.SetBorderWidth(14);
    // The ring, the group and the knob all let pointers through. Otherwise a press landing on the
    // joystick would miss the touch area, which holds the only handler for it.
    base.SetRaycastTarget(false);
    auto& group = base.GetGameObject().AddComponent<ui::CanvasGroup>();
    // Fully transparent until the first press; SimpleJoystick drives this alpha between 0 and
    // HeldAlpha.
    group.SetAlpha(0);
    group.SetBlocksRaycasts(false);
    ui::Image& knob = ui::UiFactory::CreateImage(world, "Knob", base.GetGameObject().GetTransform(),
                                                 {KnobSize, KnobSize}, Color(1, 1, 1, 0.95f));
    knob.SetShape(ui::ImageShape::Circle);
    knob.SetRaycastTarget(false);
    auto& joystick = base.GetGameObject().AddComponent<SimpleJoystick>();
    joystick.joystickImage = &knob;
    return joystick;
}

} // namespace game::Joystick

#pragma once
// The joystick's screen: a full-screen, invisible touch area (JoystickController) on its own canvas, and
// the floating joystick (a ring base with a knob) that fades in where the finger goes down.
namespace engine::scene {
class World;
}

namespace game::Joystick {

class SimpleJoystick;

class JoystickBuilder {
public:
    static constexpr float BaseSize = 300; // canvas units
    static constexpr float KnobSize = 130;
    static constexpr int SortingOrder = -10;
    static SimpleJoystick& Build(engine::scene::World& world);
};

} // namespace game::Joystick

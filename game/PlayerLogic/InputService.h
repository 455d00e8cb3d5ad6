#pragma once
// The player's input of the current frame, read every frame (Tick): the steering direction from the
// joystick (or, with the joystick centred, the "Horizontal" axis of the keys or a gamepad) through the
// settings' response curve; Space (or a short tap) to jump; J to shoot.
#include "engine/core/Math.h"
#include "engine/di/Lifecycle.h"
#include "engine/rx/Disposable.h"

namespace engine {
class Time;
}
namespace engine::input {
class Input;
}
namespace engine::rx {
class FrameScheduler;
}
namespace engine::scene {
class World;
}
namespace game::Core {
class GameSettings;
}
namespace game::Joystick {
class SimpleJoystick;
}

namespace game::PlayerLogic {

class InputService : public engine::di::ITickable {
public:
    static constexpr double TapSeconds = 0.2; // a touch shorter than this is a tap

    InputService(game::Core::GameSettings& gameSettings, engine::input::Input& input, engine::Time& time,
                 engine::rx::FrameScheduler& scheduler, engine::scene::World& world);

    engine::Vec2 Direction{0, 0};
    bool Jump = false;
    bool Shoot = false;

    void Tick() override;
    game::Joystick::SimpleJoystick* Joystick() const;
    bool JumpOnCooldown() const { return _jumpOnCooldown; }

private:
    game::Core::GameSettings& _gameSettings;
    engine::input::Input& _input;
    engine::Time& _time;
    engine::rx::FrameScheduler& _scheduler;
    engine::scene::World& _world;
    bool _jumpOnCooldown = false;
    double _lastTouchTime = 0;
    engine::rx::Disposable _cooldownTimer;
};

} // namespace game::PlayerLogic

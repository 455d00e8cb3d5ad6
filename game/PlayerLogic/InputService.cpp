/*
 * Turns joystick, keys and touches into Direction, Jump and Shoot, which Tick overwrites on each
 * call, so readers must look after Tick has run in that frame. Only the tap's start time and the
 * jump cool-down carry over between frames.
 */
#include "game/PlayerLogic/InputService.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/scene/World.h"
#include "game/Core/GameSettings.h"
#include "game/Joystick/SimpleJoystick.h"

#include <cmath>

namespace game::PlayerLogic {

using namespace engine;

InputService::InputService(game::Core::GameSettings& gameSettings, input::Input& input, Time& time,
                           rx::FrameScheduler& scheduler, scene::World& world)
    : _gameSettings(gameSettings), _input(input), _time(time), _scheduler(scheduler), _world(world) {}

game::Joystick::SimpleJoystick* InputService::Joystick() const {
    return game::Joystick::SimpleJoystick::Instance(_world);
}

void InputService::Tick() {
    // 1. steering through the response curve, keeping the deflection's sign
    auto* joystick = Joystick();
    float h = joystick ? joystick->Horizontal() : _input.GetAxis("Horizontal");
    // The curve sees only the size of the deflection, so left and right respond alike: h = -0.5
    // gives Evaluate(0.5) with a minus sign.
    float a = _gameSettings.MovementSettings().InputSpeedFunction().Evaluate(std::fabs(h));
    Direction = {h >= 0 ? a : -a, 0};

    // 2. keys
    Jump = _input.GetKeyDown(input::Key::Space);
    Shoot = _input.GetKeyDown(input::Key::J);

    // 3. tap to jump: with any touch present only the end of a short single tap jumps
    int count = _input.TouchCount();
    // Without touches the Space result stands; with any touch it is replaced below.
    if (count == 0)
        return;
    if (count == 1) {
        input::Touch touch = _input.GetTouch(0);
        double now = _time.TimeSinceStart();
        if (touch.phase == input::TouchPhase::Began)
            _lastTouchTime = now;
        // A touch begun at 10.00 and ended at 10.15 jumps (0.15 < 0.2); one ended at 10.25 does
        // not. The cool-down holds back taps only, not Space.
        if (!_jumpOnCooldown && now - _lastTouchTime < TapSeconds &&
            touch.phase == input::TouchPhase::Ended) {
            _jumpOnCooldown = true;
            Jump = true;
            // The delay is read at each tap, so a changed setting counts from the next jump. The
            // callback uses this service and must not fire after it is gone.
            _cooldownTimer = _scheduler.Timer(_gameSettings.MovementSettings().JumpCooldown(),
                                              [this] { _jumpOnCooldown = false; });
            return;
        }
    }
    Jump = false;
}

} // namespace game::PlayerLogic

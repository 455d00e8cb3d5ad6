#pragma once
// A bot's motor and jump: drives the two front wheels in use with the settings' torque (none above the
// top speed) and throws the bot forward and up, then allows the next jump 1 s later.
#include "engine/rx/Disposable.h"
#include "game/Core/FloatTimer.h"

namespace engine {
class Time;
}
namespace engine::rx {
class FrameScheduler;
}
namespace game::Core {
class GameSettings;
}

namespace game::Bots {

class Bot;

class BotMovementController {
public:
    static constexpr float JumpCooldownTime = 1.0f; // s until the next jump is allowed

    BotMovementController(Bot& bot, game::Core::GameSettings& gameSettings,
                          engine::rx::FrameScheduler& scheduler, engine::Time& time);
    BotMovementController(const BotMovementController&) = delete;
    BotMovementController& operator=(const BotMovementController&) = delete;

    // The motor torque on the front wheels in use: ForwardSpeed, or 0 above MaxSpeed.
    void ForwardMove();
    void Jump();

    bool AllowToMove = true;
    bool IsJumping = false;
    bool AllowToJump = true;

    // What ForwardMove would set now (for the developer overlay and tests).
    float CurrentTorque() const;

private:
    Bot& _bot;
    game::Core::GameSettings& _gameSettings;
    game::Core::FloatTimer _timer;
    engine::rx::Disposable _timerFinished;
};

} // namespace game::Bots

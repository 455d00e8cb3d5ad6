/*
 * Drives a bot by setting wheel torque from its present speed and by running a jump cycle. A jump
 * clears AllowToJump and starts the timer, whose finish clears IsJumping and allows the next one.
 */
#include "game/Bots/BotMovementController.h"

#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/rx/First.h"
#include "engine/scene/GameObject.h"
#include "game/Bots/Bot.h"
#include "game/Core/GameSettings.h"

namespace game::Bots {

using namespace engine;

BotMovementController::BotMovementController(Bot& bot, game::Core::GameSettings& gameSettings,
                                             rx::FrameScheduler& scheduler, Time& time)
    : _bot(bot), _gameSettings(gameSettings), _timer(scheduler, time) {}

float BotMovementController::CurrentTorque() const {
    const auto& movement = _gameSettings.MovementSettings();
    physics::Rigidbody* body = _bot.Rigidbody();
    // Falling counts too, as this is the length of the whole velocity; without a body the speed is
    // 0, which gives full torque.
    float speed = body ? math::Magnitude(body->Velocity()) : 0.0f;
    return speed > movement.MaxSpeed() ? 0.0f : movement.ForwardSpeed();
}

void BotMovementController::ForwardMove() {
    float torque = CurrentTorque();
    if (auto* wheel = _bot.FrontLeftWheelValue())
        wheel->SetMotorTorque(torque);
    if (auto* wheel = _bot.FrontRightWheelValue())
        wheel->SetMotorTorque(torque);
}

void BotMovementController::Jump() {
    if (!AllowToJump)
        return;
    IsJumping = true;
    AllowToJump = false;
    if (physics::Rigidbody* body = _bot.Rigidbody()) {
        Vec3 forward = _bot.GetTransform().Forward();
        forward.y = 0;
        // For a level bot the sum is one part ahead and one part up, so a modifier of 5 adds 5
        // each way. VelocityChange makes this independent of mass.
        body->AddForce((forward + math::Up) * _gameSettings.MovementSettings().JumpModifier(),
                       physics::ForceMode::VelocityChange);
    }
    // Subscribed before the timer starts, so its finish cannot be missed.
    _timerFinished = rx::First(_timer.Finished(), [this] {
        IsJumping = false;
        AllowToJump = true;
    });
    _timer.Start(JumpCooldownTime);
}

} // namespace game::Bots

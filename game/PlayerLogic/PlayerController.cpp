/*
 * Turns input into car motion and shots, one frame at a time: Tick steers through SteeringInput,
 * accelerates through ForwardMove, then considers a jump and last a missile launch. Two clocks
 * pace the actions: the jump timer, whose finish callback gives _allowToJump back, and
 * _missileLaunchTimer, which Tick itself counts up. A shot also needs AllowToShoot from the
 * launcher controller, which runs its own cool-down.
 */
#include "game/PlayerLogic/PlayerController.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/Core/GameSettings.h"
#include "game/PlayerLogic/InputService.h"
#include "game/PlayerLogic/Player.h"
#include "game/PlayerLogic/PlayerMissileLauncherController.h"
#include "game/Sound/AudioPlayer.h"
#include "game/Vehicle/VehicleBehaviour.h"

#include <algorithm>
#include <cmath>

namespace game::PlayerLogic {

using namespace engine;

PlayerController::PlayerController(
    InputService& inputService, Player& player, game::Core::GameSettings& gameSettings,
    game::PlayerLogic::PlayerMissileLauncherController& playerMissileLauncherController,
    rx::FrameScheduler& scheduler, Time& time, scene::World& world)
    : _inputService(inputService), _player(player), _gameSettings(gameSettings),
      _playerMissileLauncherController(playerMissileLauncherController), _time(time), _world(world),
      _timer(scheduler, time) {}

// The destroyed test must stay first: short-circuiting then keeps GetGameObject from being called
// on a destroyed player.
bool PlayerController::HasPlayerCar() const {
    // an inactive player car (bots-only runs) counts as none
    return !_player.IsDestroyed() && _player.GetGameObject().ActiveInHierarchy() &&
           _player.VehicleBehaviour();
}

// Input wins outright; the self-steer is used only when the input is exactly 0. The dot product
// with the car's right is the sine of the angle to the heading on level ground: 30 degrees to the
// right gives 0.5, so 0.5 x TestValue, while 5 degrees gives about 0.09, inside the dead zone, so
// 0.
float PlayerController::SteeringInput() const {
    float d = _inputService.Direction.x;
    if (d != 0)
        return d;
    auto* renderer = _world.Systems().Get<render::Renderer>();
    render::Camera* camera = renderer ? renderer->MainCamera() : nullptr;
    scene::Transform* root =
        _player.VehicleBehaviour() ? &_player.VehicleBehaviour()->GetTransform() : nullptr;
    if (!camera || !root)
        return 0;
    // the camera's heading: its forward with the pitch taken out (what the camera holder's forward is)
    Vec3 heading = camera->GetTransform().Forward();
    // Flattened before normalizing, so that a camera looking steeply down steers as strongly as a
    // level one.
    heading.y = 0;
    float a = math::Dot(math::Normalize(heading), root->Right());
    return std::fabs(a) > SelfSteerDeadZone ? a * _gameSettings.TestValue : 0.0f;
}

void PlayerController::Tick() {
    // Leaving here also freezes _missileLaunchTimer, so time without input or car does not count
    // toward the automatic launch.
    if (!HasPlayerCar() || !IsInputAllowed)
        return;
    float dt = _time.DeltaTime();
    _missileLaunchTimer += dt;

    _player.VehicleBehaviour()->ControlTurning(SteeringInput());
    ForwardMove();

    if (_inputService.Jump && _allowToJump && !OnTrampoline)
        Jump();

    if (_inputService.Shoot || _missileLaunchTimer >= _gameSettings.MissileAutomaticLaunchCooldown()) {
        log::Info("Try to launch missile");
        // While shooting is not allowed the timer is left running past its limit, so the try
        // repeats each frame and goes through on the first allowed one. Once Launch is called the
        // count restarts, even if it finds no target.
        if (_playerMissileLauncherController.AllowToShoot) {
            _missileLaunchTimer = 0;
            _playerMissileLauncherController.Launch();
        }
    }
}

void PlayerController::ForwardMove() {
    game::Vehicle::VehicleBehaviour* vehicle = _player.VehicleBehaviour();
    if (!vehicle)
        return;
    vehicle->ControlAcceleration();
    if (auto* audio = game::Sound::AudioPlayer::Instance()) {
        physics::Rigidbody* body = _player.Rigidbody();
        float speed = body ? math::Magnitude(body->Velocity()) : 0.0f;
        // The target pitch at 5 m/s is 1 + 0.5 x 5 / 10 = 1.25, and 1.5 from 10 m/s up.
        audio->MoveEnginePitchToward(EnginePitchAt(speed), _time.DeltaTime() * EnginePitchRate);
    }
}

// Does not test _allowToJump itself; Tick does that before calling. The cool-down runs even when
// there is no body to push.
void PlayerController::Jump() {
    if (auto* audio = game::Sound::AudioPlayer::Instance())
        audio->PlayJump();
    IsJumping = true;
    _allowToJump = false;
    const auto& movement = _gameSettings.MovementSettings();
    physics::Rigidbody* body = _player.Rigidbody();
    scene::Transform* along = _player.Transform();
    if (body && along)
        body->AddForce(along->Forward() * movement.HorizontalJumpModifier() +
                           math::Up * movement.VerticalJumpModifier(),
                       physics::ForceMode::Impulse);
    // Subscribed before the timer starts, so the finish cannot be missed. IsJumping therefore ends
    // with the cool-down, not with the landing.
    _jumpFinished = _timer.Finished().Subscribe([this] {
        _jumpFinished.Dispose();
        IsJumping = false;
        _allowToJump = true;
    });
    _timer.Start(movement.JumpCooldown());
}

} // namespace game::PlayerLogic

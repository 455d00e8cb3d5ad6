#pragma once
// Drives the player's car from the input every frame: always forward, steered by the input or, with no
// input, turning itself toward where the camera looks (outside a dead zone of 0.1); jumps with a
// cool-down; tries a missile launch on the shoot input or every MissileAutomaticLaunchCooldown seconds.
// Does nothing while input is not allowed or there is no active player car.
#include "engine/di/Lifecycle.h"
#include "engine/rx/Disposable.h"
#include "game/Core/FloatTimer.h"

#include <algorithm>

namespace engine {
class Time;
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
namespace game::PlayerLogic {

class InputService;
class Player;
class PlayerMissileLauncherController;

class PlayerController : public engine::di::ITickable, public engine::di::ILateTickable {
public:
    static constexpr float SelfSteerDeadZone = 0.1f;
    // The engine sound's pitch: IdleEnginePitch standing still, rising by EnginePitchRise up to
    // PitchTopSpeed (m/s) and flat above it; each frame it closes EnginePitchRate x the frame time of the
    // gap to that.
    static constexpr float IdleEnginePitch = 1.0f;
    static constexpr float EnginePitchRise = 0.5f;
    static constexpr float PitchTopSpeed = 10.0f;
    static constexpr float EnginePitchRate = 1.3f;
    static float EnginePitchAt(float speed) {
        return IdleEnginePitch + EnginePitchRise * std::min(speed, PitchTopSpeed) / PitchTopSpeed;
    }

    PlayerController(InputService& inputService, Player& player, game::Core::GameSettings& gameSettings,
                     game::PlayerLogic::PlayerMissileLauncherController& playerMissileLauncherController,
                     engine::rx::FrameScheduler& scheduler, engine::Time& time, engine::scene::World& world);

    bool IsJumping = false;
    bool OnTrampoline = false;   // set while a trampoline throws the car
    bool IsInputAllowed = false; // set and cleared by the level flow
    bool AllowToJump() const { return _allowToJump; }
    float MissileLaunchTimer() const { return _missileLaunchTimer; }

    void Tick() override;
    void LateTick() override {}
    void Jump();
    void ForwardMove();

    // the steering this frame would use (the input, or the self-steer toward the camera's forward)
    float SteeringInput() const;

private:
    bool HasPlayerCar() const;

    InputService& _inputService;
    Player& _player;
    game::Core::GameSettings& _gameSettings;
    game::PlayerLogic::PlayerMissileLauncherController& _playerMissileLauncherController;
    engine::Time& _time;
    engine::scene::World& _world;
    game::Core::FloatTimer _timer;
    engine::rx::Disposable _jumpFinished;
    bool _allowToJump = true;
    float _missileLaunchTimer = 0;
};

} // namespace game::PlayerLogic

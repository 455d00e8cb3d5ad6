#pragma once
// Driving numbers of the player's car and the bots, stored inside GameSettings. Read-only at run time:
// behaviour reads them, only the settings loader writes them.
#include "engine/assets/AnimationCurve.h"

namespace game::Core {

class GameSettings;

class MovementSettings {
public:
    // General
    float ForwardSpeed() const { return _forwardSpeed; }
    float SteerAngle() const { return _steerAngle; }
    float MaxSpeed() const { return _maxSpeed; }
    float JumpModifier() const { return _jumpModifier; }
    float JumpCooldown() const { return _jumpCooldown; }
    // Player
    float JoystickSensitivity() const { return _joystickSensitivity; }
    float AirRotationSpeed() const { return _airRotationSpeed; }
    const engine::assets::AnimationCurve& InputSpeedFunction() const { return _inputSpeedFunction; }
    float StraightTurnSpeed() const { return _straightTurnSpeed; }
    float HorizontalJumpModifier() const { return _horizontalJumpModifier; }
    float VerticalJumpModifier() const { return _verticalJumpModifier; }
    // Bot
    float DriftCooldown() const { return _driftCooldown; }
    float DriftTime() const { return _driftTime; }
    float SidewaysMovementTime() const { return _sidewaysMovementTime; }
    float DriftWheelsAngleMultiplier() const { return _driftWheelsAngleMultiplier; }
    float BorderAvoidSteerMultiplier() const { return _borderAvoidSteerMultiplier; }

private:
    friend class GameSettings;       // copies values on a reload
    friend class GameSettingsParser; // the loader fills the record

    // General
    float _forwardSpeed = 150;  // motor torque on a bot's front wheels (N·m)
    float _steerAngle = 10;     // steering factor of a bot
    float _maxSpeed = 8;        // speed (units/s) above which a bot's motor torque is set to 0
    float _jumpModifier = 1200; // jump force of a bot
    float _jumpCooldown = 1.2f; // s before the player's car may jump again
    // Player
    float _joystickSensitivity = 70; // not read by the game; kept for the asset
    float _airRotationSpeed = 5;     // not read by the game; kept for the asset
    // joystick |horizontal deflection| 0..1 -> size of the steering input; no default, the asset holds it
    engine::assets::AnimationCurve _inputSpeedFunction;
    float _straightTurnSpeed = 5;      // not read by the game; kept for the asset
    float _horizontalJumpModifier = 1; // horizontal factor of the player's jump
    float _verticalJumpModifier = 1;   // vertical factor of the player's jump
    // Bot
    float _driftCooldown = 5;                 // s between two drifts of a bot
    float _driftTime = 1;                     // s a bot's drift lasts
    float _sidewaysMovementTime = 1;          // s a bot steers sideways to avoid a hole or a wall
    float _driftWheelsAngleMultiplier = 2;    // factor on the wheel angle while a bot drifts
    float _borderAvoidSteerMultiplier = 1.5f; // factor on the steering while a bot avoids the border
};

} // namespace game::Core

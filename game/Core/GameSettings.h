#pragma once
// The game's tuning numbers: one record for the whole run, loaded from assets/GameSettings.json, where
// any field may be left out (the defaults below apply) except MovementSettings.InputSpeedFunction.
// Nothing writes it at run time except a reload of a changed file, which updates this same record in
// place (MissileVelocity's subscribers see the change) and only when the new file validates.
#include "engine/rx/ReactiveProperty.h"
#include "game/Core/MovementSettings.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace game::Core {

class GameSettings {
public:
    GameSettings() : _missileVelocity(7.0f) {}
    GameSettings(const GameSettings&) = delete;
    GameSettings& operator=(const GameSettings&) = delete;

    bool TestSoloMode = false;    // no bots are spawned and tiles never react to cars
    bool TestOnlyBotMode = false; // the player's car is off and only bots play, all driving at once
    bool WithTutorial = false;    // a new save record starts with IsTutorialShown = !WithTutorial

    // Start values
    int StartLevelId() const { return _startLevelId; }
    int StartSubLevelId() const { return _startSubLevelId; }
    // --stage L-S: a fresh record starts there instead (self-play, the benchmark, development runs)
    void OverrideStart(int levelId, int subLevelId) {
        _startLevelId = levelId;
        _startSubLevelId = subLevelId;
    }
    int StartMoney = 5000;

    // Missiles
    engine::rx::ReactiveProperty<float>& MissileVelocity() { return _missileVelocity; }
    const engine::rx::ReactiveProperty<float>& MissileVelocity() const { return _missileVelocity; }
    float MissileReloadCooldown() const { return _missileReloadCooldown; }
    float ShootCooldown() const { return _shootCooldown; }
    float ExplosionCooldown() const { return _explosionCooldown; }
    float MissileImpactPower() const { return _missileImpactPower; }
    float MissileAutomaticLaunchCooldown() const { return _missileAutomaticLaunchCooldown; }

    // Movement
    const game::Core::MovementSettings& MovementSettings() const { return _movementSettings; }

    // Grid
    float DelayBetweenLift() const { return _delayBetweenLift; }
    float HexColorSwitchSpeed() const { return _hexColorSwitchSpeed; }
    float WaitCooldownBeforeFall() const { return _waitCooldownBeforeFall; }
    float TimeToFall() const { return _timeToFall; }
    float TimeToLift() const { return _timeToLift; }

    // Camera
    float CameraRotationLerpSpeed() const { return _cameraRotationLerpSpeed; }
    float CameraChaseSpeed() const { return _cameraChaseSpeed; }
    float XOffset() const { return _xOffset; }
    float YOffset() const { return _yOffset; }
    float ZOffset() const { return _zOffset; }

    // Bots
    float StunCooldown() const { return _stunCooldown; }
    float ImpulsePower() const { return _impulsePower; }
    const std::array<float, 4>& BotsDifficultyRaycastLenghtModifiers() const {
        return _botsDifficultyRaycastLenghtModifiers;
    }
    int ChanceOfFalseChoosingDirection() const { return _chanceOfFalseChoosingDirection; }

    // Ads
    int SkinWatchRewardAmount() const { return _skinWatchRewardAmount; }

    float TestValue = 1; // gain of the self-steering toward the camera's forward while steering is zero

    // Reads and validates a settings text. On success the values are written into `out` (in place) and
    // nullopt is returned; on failure `out` is untouched and the message names the file, the field and
    // what was expected.
    static std::optional<std::string> LoadFromText(std::string_view text, const std::string& fileName,
                                                   GameSettings& out);
    // The same for a file; a file that cannot be read is an error naming it.
    static std::optional<std::string> LoadFromFile(const std::string& path, GameSettings& out);
    // Re-reads a changed file into this record in place; a file that no longer validates keeps every
    // previous value and logs an error line. Returns whether the new values were taken.
    bool Reload(const std::string& path);

private:
    void AssignFrom(const GameSettings& other);
    friend class GameSettingsParser;

    int _startLevelId = 1;    // editor minimum 1
    int _startSubLevelId = 1; // editor minimum 1

    engine::rx::ReactiveProperty<float> _missileVelocity; // units/s handed to every missile launch (7)
    float _missileReloadCooldown = 2;                     // s, reload time started after each launch
    float _shootCooldown = 0.5f;               // s after a launch during which no launch is allowed
    float _explosionCooldown = 2;              // s after which a launched missile explodes by itself
    float _missileImpactPower = 800;           // force given to the car a missile hits
    float _missileAutomaticLaunchCooldown = 2; // s after which the player's car tries a launch by itself

    game::Core::MovementSettings _movementSettings;

    float _delayBetweenLift = 6;       // s, lift delay for a manual difficulty outside 1..4
    float _hexColorSwitchSpeed = 0.5f; // s, duration of a tile's colour change
    float _waitCooldownBeforeFall = 1; // s from a tile's trigger to the start of its sinking
    float _timeToFall = 0.5f;          // s, duration of a tile's sinking
    float _timeToLift = 0.5f;          // s, duration of a tile's rising

    float _cameraRotationLerpSpeed = 1; // per second, turn toward the target's heading
    float _cameraChaseSpeed = 1;        // per second, move toward the target
    float _xOffset = 1;                 // camera offset from the target along x (units)
    float _yOffset = 1;                 // camera height, absolute (units)
    float _zOffset = 1;                 // camera offset from the target along z (units)

    float _stunCooldown = 1.5f; // s; the push it belongs to is never switched on (no effect)
    float _impulsePower = 6;    // impulse of that push (no effect)
    // length factor of the bots' obstacle rays for difficulty 1, 2, 3, 4
    std::array<float, 4> _botsDifficultyRaycastLenghtModifiers{1.0f, 1.2f, 1.3f, 1.4f};
    int _chanceOfFalseChoosingDirection = 50; // percent 1..100: dodge left when both sides are clear

    int _skinWatchRewardAmount = 200; // money paid after the shop's rewarded video
};

} // namespace game::Core

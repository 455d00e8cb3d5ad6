/*
 * Loads the game settings from JSON, also into an object already in use. GameSettingsParser fills
 * a scratch record that starts from the defaults, LoadFromText checks the reader for errors, and
 * AssignFrom then copies the record over field by field. A failed load therefore leaves the target
 * as it was. A new setting needs a line both in the parser and in AssignFrom, or its value is read
 * and then lost.
 */
#include "game/Core/GameSettings.h"

#include "game/Core/LevelNumbers.h"

#include "engine/assets/AssetReader.h"
#include "engine/core/Log.h"

#include <limits>

namespace game::Core {

using engine::assets::AssetReader;

// Fills the records from an asset text. Every field is optional (the record's default stays) except
// MovementSettings.InputSpeedFunction; times may not be negative.
class GameSettingsParser {
public:
    // Does not stop at a bad field: it goes through all the settings, and the caller asks the
    // reader afterwards whether any of them failed.
    static void Read(AssetReader& r, GameSettings& s) {
        r.Field("TestSoloMode", s.TestSoloMode);
        r.Field("TestOnlyBotMode", s.TestOnlyBotMode);
        r.Field("WithTutorial", s.WithTutorial);

        // The last argument repeats the field's present value as the fallback, so leaving
        // StartLevelId out keeps the default of the record.
        r.Range("StartLevelId", s._startLevelId, 1, MaxLevelId, s._startLevelId);
        r.Range("StartSubLevelId", s._startSubLevelId, 1, SubLevelsPerLevel, s._startSubLevelId);
        r.Range("StartMoney", s.StartMoney, 0, Int, s.StartMoney);

        // The velocity sits in a holder that others can follow, so it is read through a local. If
        // the field is absent, the holder gets its own value back.
        float velocity = s._missileVelocity.Value();
        r.Field("MissileVelocity", velocity);
        s._missileVelocity.SetValue(velocity); // `s` is a scratch record: nobody follows it yet
        Time(r, "MissileReloadCooldown", s._missileReloadCooldown);
        Time(r, "ShootCooldown", s._shootCooldown);
        Time(r, "ExplosionCooldown", s._explosionCooldown);
        r.Field("MissileImpactPower", s._missileImpactPower);
        Time(r, "MissileAutomaticLaunchCooldown", s._missileAutomaticLaunchCooldown);

        // The nested read runs even when the object is absent, so that the required
        // InputSpeedFunction is still asked for.
        AssetReader movement = r.Object("MovementSettings");
        Read(movement, s._movementSettings);
        // Covers a value that is present but of the wrong kind, such as "MovementSettings": 5.
        if (!movement.IsObject() && r.Has("MovementSettings"))
            r.Error("MovementSettings", "an object");

        Time(r, "DelayBetweenLift", s._delayBetweenLift);
        // Read with Time as well, so despite its name this speed follows the same rule of not
        // being negative.
        Time(r, "HexColorSwitchSpeed", s._hexColorSwitchSpeed);
        Time(r, "WaitCooldownBeforeFall", s._waitCooldownBeforeFall);
        Time(r, "TimeToFall", s._timeToFall);
        Time(r, "TimeToLift", s._timeToLift);

        r.Field("CameraRotationLerpSpeed", s._cameraRotationLerpSpeed);
        r.Field("CameraChaseSpeed", s._cameraChaseSpeed);
        r.Field("XOffset", s._xOffset);
        r.Field("YOffset", s._yOffset);
        r.Field("ZOffset", s._zOffset);

        Time(r, "StunCooldown", s._stunCooldown);
        r.Field("ImpulsePower", s._impulsePower);
        ReadRayFactors(r, s._botsDifficultyRaycastLenghtModifiers);
        // A whole range of 1 to 100, so 0 is refused and this setting cannot be used to rule the
        // false choice out.
        r.Range("ChanceOfFalseChoosingDirection", s._chanceOfFalseChoosingDirection, 1, 100,
                s._chanceOfFalseChoosingDirection);

        r.Field("SkinWatchRewardAmount", s._skinWatchRewardAmount);
        r.Field("TestValue", s.TestValue);
    }

    // Works on the nested reader, so the field names here are relative to MovementSettings.
    static void Read(AssetReader& r, MovementSettings& m) {
        r.Field("ForwardSpeed", m._forwardSpeed);
        r.Field("SteerAngle", m._steerAngle);
        r.Field("MaxSpeed", m._maxSpeed);
        r.Field("JumpModifier", m._jumpModifier);
        Time(r, "JumpCooldown", m._jumpCooldown);

        r.Field("JoystickSensitivity", m._joystickSensitivity);
        r.Field("AirRotationSpeed", m._airRotationSpeed);
        // the steering response has no default: the asset must hold it
        if (r.Require("InputSpeedFunction", m._inputSpeedFunction) && m._inputSpeedFunction.Empty())
            r.Error("InputSpeedFunction", "a curve with at least one key");
        r.Field("StraightTurnSpeed", m._straightTurnSpeed);
        r.Field("HorizontalJumpModifier", m._horizontalJumpModifier);
        r.Field("VerticalJumpModifier", m._verticalJumpModifier);

        Time(r, "DriftCooldown", m._driftCooldown);
        Time(r, "DriftTime", m._driftTime);
        Time(r, "SidewaysMovementTime", m._sidewaysMovementTime);
        r.Field("DriftWheelsAngleMultiplier", m._driftWheelsAngleMultiplier);
        r.Field("BorderAvoidSteerMultiplier", m._borderAvoidSteerMultiplier);
    }

private:
    // Stands for "no upper limit" in a Range call, where only the lower bound then matters.
    static constexpr int Int = std::numeric_limits<int>::max();

    // Rejects negative values only: -0.5 is an error while 0 passes. The value already in `out` is
    // the fallback for an absent field.
    static void Time(AssetReader& r, const char* name, float& out) {
        r.Range(name, out, 0.0f, std::numeric_limits<float>::max(), out);
    }

    // The difficulty logic indexes these with difficulty - 1 for difficulties 1..4.
    static void ReadRayFactors(AssetReader& r, std::array<float, 4>& out) {
        const char* name = "BotsDifficultyRaycastLenghtModifiers";
        // Read into a vector because its length can differ from the array's, which lets a wrong
        // count be noticed. It starts as a copy of the present factors.
        std::vector<float> factors(out.begin(), out.end());
        if (!r.Field(name, factors))
            return;
        // Must come before the copy below: 5 factors would write past the end of the array, and 3
        // would leave the last one at its old value.
        if (factors.size() != out.size()) {
            r.Error(name, engine::log::Format("exactly 4 factors, for difficulties 1..4 (got {0})",
                                              factors.size()));
            return;
        }
        for (size_t i = 0; i < factors.size(); ++i) {
            // Written as a negated comparison so that NaN fails too, along with 0 and negative
            // numbers. The first bad factor ends the check; index 2 in the message means
            // difficulty 3.
            if (!(factors[i] > 0)) {
                r.Error(engine::log::Format("{0}[{1}]", name, i), "a factor above 0");
                return;
            }
        }
        // Reached only with four valid factors, so the array is replaced as a whole or not at all.
        std::copy(factors.begin(), factors.end(), out.begin());
    }
};

std::optional<std::string> GameSettings::LoadFromText(std::string_view text, const std::string& fileName,
                                                      GameSettings& out) {
    nlohmann::json json;
    if (auto error =
            engine::assets::ParseAssetObject(text, fileName, "an object of settings at the top", json))
        return error;
    AssetReader reader(json, fileName);
    // Being a fresh record, it also means that an optional field removed from the text goes back
    // to its default on a reload instead of keeping the live value.
    GameSettings read; // scratch: `out` changes only when the whole text validates
    GameSettingsParser::Read(reader, read);
    if (!reader.Ok())
        return reader.Message();
    // Goes through AssignFrom so that `out` keeps its own velocity holder and the followers
    // attached to it.
    out.AssignFrom(read);
    return std::nullopt;
}

std::optional<std::string> GameSettings::LoadFromFile(const std::string& path, GameSettings& out) {
    std::string text;
    if (auto error = engine::assets::ReadAssetFile(path, text))
        return error;
    return LoadFromText(text, path, out);
}

// Loads straight into this object, which relies on LoadFromFile changing its output only on
// success; on an error the game can go on with the values it has.
bool GameSettings::Reload(const std::string& path) {
    if (auto error = LoadFromFile(path, *this)) {
        engine::log::Error("Settings not reloaded, the previous values stay: {0}", *error);
        return false;
    }
    engine::log::Info("Settings reloaded from {0}", path);
    return true;
}

// Lists the fields one by one because the velocity has to be set through its holder instead of
// being replaced.
void GameSettings::AssignFrom(const GameSettings& o) {
    TestSoloMode = o.TestSoloMode;
    TestOnlyBotMode = o.TestOnlyBotMode;
    WithTutorial = o.WithTutorial;
    _startLevelId = o._startLevelId;
    _startSubLevelId = o._startSubLevelId;
    StartMoney = o.StartMoney;
    // While this call runs, the fields further down still hold their old values.
    _missileVelocity.SetValue(o._missileVelocity.Value()); // the same holder: its followers see the change
    _missileReloadCooldown = o._missileReloadCooldown;
    _shootCooldown = o._shootCooldown;
    _explosionCooldown = o._explosionCooldown;
    _missileImpactPower = o._missileImpactPower;
    _missileAutomaticLaunchCooldown = o._missileAutomaticLaunchCooldown;
    // Copied as one record, so a new field inside MovementSettings needs no line of its own here.
    _movementSettings = o._movementSettings;
    _delayBetweenLift = o._delayBetweenLift;
    _hexColorSwitchSpeed = o._hexColorSwitchSpeed;
    _waitCooldownBeforeFall = o._waitCooldownBeforeFall;
    _timeToFall = o._timeToFall;
    _timeToLift = o._timeToLift;
    _cameraRotationLerpSpeed = o._cameraRotationLerpSpeed;
    _cameraChaseSpeed = o._cameraChaseSpeed;
    _xOffset = o._xOffset;
    _yOffset = o._yOffset;
    _zOffset = o._zOffset;
    _stunCooldown = o._stunCooldown;
    _impulsePower = o._impulsePower;
    _botsDifficultyRaycastLenghtModifiers = o._botsDifficultyRaycastLenghtModifiers;
    _chanceOfFalseChoosingDirection = o._chanceOfFalseChoosingDirection;
    _skinWatchRewardAmount = o._skinWatchRewardAmount;
    TestValue = o.TestValue;
}

} // namespace game::Core

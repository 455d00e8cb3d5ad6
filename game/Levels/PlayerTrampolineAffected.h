#pragma once
// The player's car's side of a trampoline throw, on the object of the car's physics sphere (the collider
// that meets the throw volume). A throw: the force on the sphere as an impulse; OnTrampoline set, which
// blocks jumping, and cleared NoseUpClearTime s after the latest throw; the sphere's nose tipped up
// (Euler -NoseUpAngle, yaw and roll kept, over 0.01 s), held for NoseUpHold s of unscaled time, then
// levelled to (0, 0, 0) over NoseLevelTime s. A new throw restarts the sequence. The hold does not run on
// while the game is paused (time scale 0): it counts only the frames in which the clock runs.
#include "engine/rx/Disposable.h"
#include "engine/tween/Tween.h"
#include "game/Levels/TrampolineAffectedUnitBase.h"

namespace game::PlayerLogic {
class Player;
}

namespace game::Levels {

class PlayerTrampolineAffected : public TrampolineAffectedUnitBase {
public:
    static constexpr float NoseUpAngle = 30.0f;    // degrees
    static constexpr float NoseUpTime = 0.01f;     // s
    static constexpr float NoseUpHold = 0.5f;      // s, unscaled
    static constexpr float NoseLevelTime = 0.5f;   // s
    static constexpr float NoseUpClearTime = 1.5f; // s until OnTrampoline clears

    void Init(game::PlayerLogic::Player& player) { _player = &player; }
    void ForceByTrampoline(const engine::Vec3& force) override;
    void Update() override;
    void OnDestroy() override;

private:
    void Level();

    // the car's own component on the car's root, which outlives this one (a child of the same car)
    game::PlayerLogic::Player* _player = nullptr;
    engine::tween::Tween _tilt;
    float _holdLeft = 0; // s of the nose-up hold still to go; 0: no hold running
    engine::rx::Disposable _clear;
};

} // namespace game::Levels

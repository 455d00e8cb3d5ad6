/*
 * Carries out the player's side of a throw: ForceByTrampoline pushes the sphere, sets OnTrampoline
 * and starts the nose-up tween. The tween's completion fills _holdLeft, Update counts it down, and
 * Level starts the tween back. The flag runs on its own timer, so it clears independently of the
 * tilt.
 */
#include "game/Levels/PlayerTrampolineAffected.h"

#include "engine/core/Time.h"
#include "engine/physics/BodyTweens.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "game/PlayerLogic/Player.h"
#include "game/PlayerLogic/PlayerController.h"

namespace game::Levels {

void PlayerTrampolineAffected::ForceByTrampoline(const engine::Vec3& force) {
    if (!_player)
        return;
    engine::physics::Rigidbody* sphere = _player->Rigidbody();
    PlayerLogic::PlayerController* controller = _player->GetPlayerController();
    auto* scheduler = GetWorld().Systems().Get<engine::rx::FrameScheduler>();
    auto* tweens = GetWorld().Systems().Get<engine::tween::TweenManager>();
    // Everything is looked up and checked before the push, so a throw happens whole or not at all.
    if (!sphere || !controller || !scheduler || !tweens)
        return;
    sphere->AddForce(force, engine::physics::ForceMode::Impulse);
    controller->OnTrampoline = true;

    // Without this, an earlier throw's levelling could start in the middle of the new tilt.
    _tilt.Kill();
    _holdLeft = 0;
    const engine::Vec3 euler = engine::math::EulerAngles(sphere->Rotation());
    _tilt =
        engine::physics::BodyTweens::DoRotate(*tweens, *sphere, {-NoseUpAngle, euler.y, euler.z}, NoseUpTime);
    _tilt.OnComplete([this] { _holdLeft = NoseUpHold; });

    _clear = scheduler->Timer(NoseUpClearTime, [this] {
        if (_player && _player->GetPlayerController())
            _player->GetPlayerController()->OnTrampoline = false;
    });
}

void PlayerTrampolineAffected::Level() {
    auto* tweens = GetWorld().Systems().Get<engine::tween::TweenManager>();
    engine::physics::Rigidbody* sphere = _player ? _player->Rigidbody() : nullptr;
    if (tweens && sphere)
        _tilt = engine::physics::BodyTweens::DoRotate(*tweens, *sphere, {0, 0, 0}, NoseLevelTime);
}

void PlayerTrampolineAffected::Update() {
    if (_holdLeft <= 0)
        return;
    const engine::Time& time = GetWorld().GetTime();
    if (time.TimeScale() <= 0)
        return; // paused: the hold waits with the game
    // Unscaled time keeps slow motion from stretching the hold.
    _holdLeft -= time.UnscaledDeltaTime();
    if (_holdLeft <= 0) {
        _holdLeft = 0;
        Level();
    }
}

// The tween and timer callbacks capture this, so both are stopped before the component goes.
void PlayerTrampolineAffected::OnDestroy() {
    _tilt.Kill();
    _holdLeft = 0;
    _clear.Dispose();
}

} // namespace game::Levels

/*
 * Polls the height of the player's car once per frame while tracking is on, and turns the first
 * reading at or below FallHeight into one Fall event. Tracking then stays off until StartTracking
 * is called again.
 */
#include "game/Levels/PlayerFallTrackService.h"

#include "engine/physics/Rigidbody.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/scene/Transform.h"
#include "game/Grid/Water.h"
#include "game/PlayerLogic/Player.h"
#include "game/Sound/AudioPlayer.h"

namespace game::Levels {

// the car is stopped where it fell: in the water, not hanging over it
static_assert(PlayerFallTrackService::FallHeight < game::Grid::Water::SurfaceHeight);

PlayerFallTrackService::PlayerFallTrackService(game::PlayerLogic::Player& player,
                                               engine::rx::FrameScheduler& scheduler,
                                               game::Sound::AudioPlayer& audioPlayer)
    : _player(player), _scheduler(scheduler), _audioPlayer(audioPlayer) {}

void PlayerFallTrackService::StartTracking() {
    // Dropping an earlier watch first means repeated calls leave just one check per frame.
    StopTracking();
    _playerHeightCheckDisposable = _scheduler.EveryUpdate([this] { Check(); });
}

void PlayerFallTrackService::StopTracking() {
    _playerHeightCheckDisposable.Dispose();
}

void PlayerFallTrackService::Check() {
    engine::physics::Rigidbody* body = _player.Rigidbody();
    // While there is no body, the check simply waits for the next frame.
    if (!body || body->GetTransform().Position().y > FallHeight)
        return;
    _audioPlayer.PlayWaterFall();
    game::Grid::Water::Splash(_player.GetWorld(), body->GetTransform().Position());
    _player.IsDead = true;
    // Stopped before Fall is emitted, so a listener may call StartTracking without having it
    // undone here.
    StopTracking();
    Fall.OnNext();
}

} // namespace game::Levels

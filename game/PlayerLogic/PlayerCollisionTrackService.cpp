/*
 * Counts the car's contacts and plays a sound for each, once Initialize has subscribed; the
 * player's parts must be set before that.
 */
#include "game/PlayerLogic/PlayerCollisionTrackService.h"

#include "game/PlayerLogic/Player.h"
#include "game/Sound/AudioPlayer.h"
#include "game/Utils/TriggerEnterCollider.h"

namespace game::PlayerLogic {

void PlayerCollisionTrackService::Initialize() {
    game::Utils::TriggerEnterCollider* contact = _player.CollisionCollider();
    if (!contact)
        return;
    _subscription = contact->Triggered.Subscribe([this](engine::physics::Collider*) {
        // Counted even when there is no audio player.
        ++_collisions;
        if (auto* audio = game::Sound::AudioPlayer::Instance())
            audio->PlayCarCollision();
    });
}

} // namespace game::PlayerLogic

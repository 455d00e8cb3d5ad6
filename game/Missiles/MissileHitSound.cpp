/*
 * Asks the audio player, if there is one, for the hit sound on Start.
 */
#include "game/Missiles/MissileHitSound.h"

#include "game/Sound/AudioPlayer.h"

namespace game::Missiles {

void MissileHitSound::Start() {
    if (auto* audio = game::Sound::AudioPlayer::Instance())
        audio->PlayMissileHit();
}

} // namespace game::Missiles

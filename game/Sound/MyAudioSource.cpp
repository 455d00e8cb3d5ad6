/*
 * Forwards calls to the AudioSource on the same object, looked up afresh each time; without one,
 * IsPlaying is false and Setup and Play do nothing.
 */
#include "game/Sound/MyAudioSource.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"

namespace game::Sound {

engine::audio::AudioSource* MyAudioSource::Source() const {
    return GetComponent<engine::audio::AudioSource>();
}

bool MyAudioSource::IsPlaying() const {
    auto* s = Source();
    return s && s->IsPlaying();
}

void MyAudioSource::Setup(std::shared_ptr<engine::audio::AudioClip> clip) {
    if (auto* s = Source())
        s->SetClip(std::move(clip));
}

void MyAudioSource::Play() {
    if (auto* s = Source())
        s->Play();
}

} // namespace game::Sound

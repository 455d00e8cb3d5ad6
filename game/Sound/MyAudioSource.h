#pragma once
// One source of the effect pool: the engine's AudioSource on the same object, with the three calls the
// audio player needs.
#include "engine/scene/Component.h"

#include <memory>

namespace engine::audio {
class AudioClip;
class AudioSource;
} // namespace engine::audio

namespace game::Sound {

class MyAudioSource : public engine::scene::Component {
public:
    bool IsPlaying() const;
    void Setup(std::shared_ptr<engine::audio::AudioClip> clip);
    void Play();

    engine::audio::AudioSource* Source() const; // the engine source on this object (nullptr without one)
};

} // namespace game::Sound

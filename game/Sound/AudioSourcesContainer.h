#pragma once
// The game's audio sources: one that plays the engine loop and a pool of effect sources, all children of
// one object that outlives scene loads (it is a given instance of the project scope).
#include "engine/scene/Component.h"

#include <vector>

namespace engine::audio {
class AudioSource;
}
namespace engine::scene {
class World;
}

namespace game::Sound {

class MyAudioSource;

class AudioSourcesContainer : public engine::scene::Component {
public:
    static constexpr int DefaultPoolSize = 6;
    static constexpr float DefaultEngineVolume = 0.6f; // the engine loop's volume in play; menus halve it

    // Builds "AudioSources" (kept through scene loads) with an "EngineSource" child and `poolSize` effect
    // sources "EffectSource0".., in that order.
    static AudioSourcesContainer& Create(engine::scene::World& world, int poolSize = DefaultPoolSize,
                                         float engineVolume = DefaultEngineVolume);

    void Init(engine::audio::AudioSource& engineAudioSource,
              std::vector<MyAudioSource*> additionalAudioSources);

    engine::audio::AudioSource* EngineAudioSource() const { return _engineAudioSource; }
    // The first effect source, in pool order, that is not playing; nullptr when all are busy.
    MyAudioSource* AdditionalAudioSource() const;
    const std::vector<MyAudioSource*>& AdditionalAudioSources() const { return _additionalAudioSources; }

private:
    // children of this object: they live as long as it does
    engine::audio::AudioSource* _engineAudioSource = nullptr;
    std::vector<MyAudioSource*> _additionalAudioSources;
};

} // namespace game::Sound

/*
 * Builds the tree of audio objects and hands out its sources. Create makes the root, the engine
 * source and the pool, then passes them to Init, which must run before either kind of source can
 * be had.
 */
#include "game/Sound/AudioSourcesContainer.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/Sound/MyAudioSource.h"

#include <string>

namespace game::Sound {

AudioSourcesContainer& AudioSourcesContainer::Create(engine::scene::World& world, int poolSize,
                                                     float engineVolume) {
    engine::scene::GameObject& root = world.CreateObject("AudioSources");
    root.DontDestroyOnLoad();
    auto& container = root.AddComponent<AudioSourcesContainer>();

    engine::scene::GameObject& engineObject = world.CreateObject("EngineSource", &root.GetTransform());
    auto& engineSource = engineObject.AddComponent<engine::audio::AudioSource>();
    engineSource.SetVolume(engineVolume);

    std::vector<MyAudioSource*> pool;
    // A poolSize of 0 leaves the pool empty, and AdditionalAudioSource then returns nullptr.
    for (int i = 0; i < poolSize; ++i) {
        auto& effect = world.CreateObject("EffectSource" + std::to_string(i), &root.GetTransform());
        effect.AddComponent<engine::audio::AudioSource>();
        pool.push_back(&effect.AddComponent<MyAudioSource>());
    }
    container.Init(engineSource, std::move(pool));
    return container;
}

void AudioSourcesContainer::Init(engine::audio::AudioSource& engineAudioSource,
                                 std::vector<MyAudioSource*> additionalAudioSources) {
    _engineAudioSource = &engineAudioSource;
    _additionalAudioSources = std::move(additionalAudioSources);
}

// Nothing is reserved: a returned source counts as idle until it is played, so asking twice before
// Play gives the same one. With EffectSource0 and EffectSource1 playing, EffectSource2 is
// returned.
MyAudioSource* AudioSourcesContainer::AdditionalAudioSource() const {
    for (MyAudioSource* s : _additionalAudioSources)
        if (s && !s->IsPlaying())
            return s;
    return nullptr;
}

} // namespace game::Sound

/*
 * Lists the bound sources, owns the backend they play through and advances their clocks from a
 * frame loop hook. Sources add and remove themselves through Register and Unregister; the list
 * holds plain pointers and owns none of them.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine::audio {

AudioSystem::AudioSystem(std::unique_ptr<IAudioBackend> backend) : _backend(std::move(backend)) {
    if (!_backend)
        _backend = std::make_unique<NullAudioBackend>();
}

AudioSystem::~AudioSystem() {
    Detach();
    // Unbind calls Unregister, which erases from _sources, so the loop walks a copy. _backend is
    // still alive here to destroy the voices.
    for (AudioSource* s : std::vector<AudioSource*>(_sources))
        s->Unbind();
}

std::unique_ptr<IAudioBackend> AudioSystem::OpenBackend(bool headless) {
    if (headless)
        return std::make_unique<NullAudioBackend>();
    std::string error;
    if (auto al = OpenAlAudioBackend::Open(error))
        return al;
    log::Warning("Audio: {0}; sound is off for this run", error);
    return std::make_unique<NullAudioBackend>();
}

void AudioSystem::Attach(FrameLoop& loop) {
    // Detach clears _loop, so it has to run before the new loop is stored.
    Detach();
    _loop = &loop;
    _hook = loop.Add(
        FramePhase::Input, [this] { Update(_loop->GetTime().UnscaledDeltaTime()); }, FrameOrder::AudioClock,
        "audio clock");
}

void AudioSystem::Detach() {
    _hook.Reset();
    _loop = nullptr;
}

void AudioSystem::Update(float dt) {
    for (AudioSource* s : std::vector<AudioSource*>(_sources))
        s->Advance(dt);
}

void AudioSystem::Register(AudioSource& source) {
    if (std::find(_sources.begin(), _sources.end(), &source) == _sources.end())
        _sources.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    _sources.erase(std::remove(_sources.begin(), _sources.end(), &source), _sources.end());
}

} // namespace engine::audio

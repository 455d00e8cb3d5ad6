#pragma once
// Owns the audio output and advances every AudioSource's play clock once a frame, on unscaled frame time
// (sound keeps its pace when the game is paused or slowed). Register it in the World's systems so that
// AudioSource components find it.
#include "engine/audio/IAudioBackend.h"
#include "engine/core/FrameLoop.h"

#include <memory>
#include <vector>

namespace engine::audio {

class AudioSource;

class AudioSystem {
public:
    explicit AudioSystem(std::unique_ptr<IAudioBackend> backend);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The OpenAL backend, or the silent one for headless runs and when no device opens (one log line).
    static std::unique_ptr<IAudioBackend> OpenBackend(bool headless);

    // Hooks Update into the input phase of `loop` (the start of each frame).
    void Attach(FrameLoop& loop);
    void Detach();
    void Update(float unscaledDt);

    IAudioBackend& Backend() { return *_backend; }
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    size_t SourceCount() const { return _sources.size(); }

private:
    std::unique_ptr<IAudioBackend> _backend;
    std::vector<AudioSource*> _sources; // each source takes itself off when it goes
    FrameLoop* _loop = nullptr;         // the application's loop, which outlives every system
    FrameHook _hook;
};

} // namespace engine::audio

#pragma once
// What an audio output must do. Voices are the backend's playing slots, one per AudioSource; the sources
// keep the play clock themselves, so every backend (OpenAL or silent) reports the same state.
#include <cstdint>

namespace engine::audio {

class AudioClip;

struct VoiceParams {
    float gain = 1;  // volume, already 0 when muted
    float pitch = 1; // > 0
    bool loop = false;
};

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    virtual const char* Name() const = 0;
    virtual int CreateVoice() = 0; // > 0; 0 when no voice could be made (then the source stays silent)
    virtual void DestroyVoice(int voice) = 0;
    // Starts `clip` from its beginning on `voice`.
    virtual void Play(int voice, const AudioClip& clip, const VoiceParams& params) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetParams(int voice, const VoiceParams& params) = 0;
};

// Plays nothing; headless runs, tests and machines without an audio device.
class NullAudioBackend : public IAudioBackend {
public:
    const char* Name() const override { return "null"; }
    int CreateVoice() override { return ++_lastVoice; }
    void DestroyVoice(int) override {}
    void Play(int, const AudioClip&, const VoiceParams&) override {}
    void Stop(int) override {}
    void SetParams(int, const VoiceParams&) override {}

private:
    int _lastVoice = 0;
};

} // namespace engine::audio

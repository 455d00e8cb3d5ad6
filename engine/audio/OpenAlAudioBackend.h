#pragma once
// Sound through OpenAL Soft: one AL source per voice, one AL buffer per clip (uploaded on first play).
#include "engine/audio/IAudioBackend.h"

#include <map>
#include <memory>
#include <string>

namespace engine::audio {

class OpenAlAudioBackend : public IAudioBackend {
public:
    // nullptr and `error` set when no device or context could be opened.
    static std::unique_ptr<OpenAlAudioBackend> Open(std::string& error);
    ~OpenAlAudioBackend() override;

    const char* Name() const override { return "OpenAL"; }
    int CreateVoice() override;
    void DestroyVoice(int voice) override;
    void Play(int voice, const AudioClip& clip, const VoiceParams& params) override;
    void Stop(int voice) override;
    void SetParams(int voice, const VoiceParams& params) override;

private:
    OpenAlAudioBackend() = default;
    unsigned BufferFor(const AudioClip& clip);

    void* _device = nullptr;               // ALCdevice*
    void* _context = nullptr;              // ALCcontext*
    std::map<uint64_t, unsigned> _buffers; // clip id -> AL buffer
};

} // namespace engine::audio

/*
 * Plays clips through OpenAL, using the AL source name itself as the voice number. Open sets up
 * the device and context, CreateVoice makes a source, and Play attaches the clip's buffer, which
 * BufferFor uploads once and keeps by clip id. Voice 0 means no source, and the calls that take a
 * voice ignore it.
 */
#include "engine/audio/OpenAlAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>

namespace engine::audio {

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(std::string& error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "no audio device could be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        error = "the audio device gave no context";
        return nullptr;
    }
    // Made only once both handles exist, as the destructor destroys the context and closes the
    // device without testing them.
    auto backend = std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend());
    backend->_device = device;
    backend->_context = context;
    return backend;
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    // Deleting buffers needs a current context, and OpenAL refuses to delete one still attached to
    // a source, so voices must be destroyed before the backend. A cached 0 is ignored by
    // alDeleteBuffers.
    for (auto& [id, buffer] : _buffers)
        alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(_context));
    alcCloseDevice(static_cast<ALCdevice*>(_device));
}

int OpenAlAudioBackend::CreateVoice() {
    // Clears an older error so that the check below sees only this call's.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || source == 0) {
        log::Warning("Audio: no more OpenAL sources; this audio source stays silent");
        return 0;
    }
    return int(source);
}

void OpenAlAudioBackend::DestroyVoice(int voice) {
    if (voice <= 0)
        return;
    ALuint source = ALuint(voice);
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
}

unsigned OpenAlAudioBackend::BufferFor(const AudioClip& clip) {
    auto it = _buffers.find(clip.Id());
    if (it != _buffers.end())
        return it->second;
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip.Pcm().data(),
                 ALsizei(clip.Pcm().size() * sizeof(int16_t)), clip.SampleRate());
    if (alGetError() != AL_NO_ERROR) {
        log::Warning("Audio: could not upload the clip {0}", clip.Name());
        alDeleteBuffers(1, &buffer);
        buffer = 0;
    }
    // A failed upload is cached as 0 too, so the clip is tried and warned about once; later plays
    // attach no buffer and stay silent.
    _buffers[clip.Id()] = buffer;
    return buffer;
}

void OpenAlAudioBackend::Play(int voice, const AudioClip& clip, const VoiceParams& params) {
    if (voice <= 0)
        return;
    ALuint source = ALuint(voice);
    // OpenAL rejects a buffer change on a playing or paused source.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, ALint(BufferFor(clip)));
    SetParams(voice, params);
    alSourceRewind(source);
    alSourcePlay(source);
}

void OpenAlAudioBackend::Stop(int voice) {
    if (voice > 0)
        alSourceStop(ALuint(voice));
}

void OpenAlAudioBackend::SetParams(int voice, const VoiceParams& params) {
    if (voice <= 0)
        return;
    ALuint source = ALuint(voice);
    alSourcef(source, AL_GAIN, params.gain);
    alSourcef(source, AL_PITCH, params.pitch);
    alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE); // 2D sound: at the listener
}

} // namespace engine::audio

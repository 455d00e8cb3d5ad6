/*
 * Runs the play state of one clip and passes changes on to a backend voice while the source is
 * bound to an AudioSystem. Play sets the clock to zero and Advance moves it and decides when the
 * clip ends; the backend is never asked. Without a system the state still changes, with no sound.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/scene/World.h"

#include <cmath>

namespace engine::audio {

AudioSource::~AudioSource() {
    Unbind();
}

void AudioSource::Bind(AudioSystem& system) {
    if (_system == &system)
        return;
    Unbind();
    _system = &system;
    _system->Register(*this);
    _voice = _system->Backend().CreateVoice();
}

void AudioSource::Unbind() {
    if (!_system)
        return;
    // The voice goes back first, while _system still leads to the backend that made it.
    _system->Backend().DestroyVoice(_voice);
    _system->Unregister(*this);
    _system = nullptr;
    _voice = 0;
}

void AudioSource::Awake() {
    if (!_system)
        if (AudioSystem* system = GetWorld().Systems().Get<AudioSystem>())
            Bind(*system);
}

void AudioSource::OnDisable() {
    Stop();
}
void AudioSource::OnDestroy() {
    Unbind();
}

VoiceParams AudioSource::Params() const {
    // Mute only zeroes the gain sent out, so _volume comes back unchanged on unmuting.
    return {_mute ? 0.0f : _volume, _pitch, _loop};
}

void AudioSource::PushParams() {
    if (_system)
        _system->Backend().SetParams(_voice, Params());
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Stopped while the old clip is still held; setting the clip already in use lets it play on.
    if (clip != _clip)
        Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::isfinite(volume) ? math::Clamp01(volume) : 0.0f;
    PushParams();
}

void AudioSource::SetPitch(float pitch) {
    _pitch = std::isfinite(pitch) ? math::Clamp(pitch, MinPitch, MaxPitch) : 1.0f;
    PushParams();
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    PushParams();
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    PushParams();
}

void AudioSource::Play() {
    if (!_clip) {
        log::Warning("AudioSource.Play: no clip assigned");
        return;
    }
    _playing = true;
    _time = 0;
    if (_system)
        _system->Backend().Play(_voice, *_clip, Params());
}

void AudioSource::Stop() {
    if (!_playing)
        return;
    _playing = false;
    _time = 0;
    if (_system)
        _system->Backend().Stop(_voice);
}

void AudioSource::Advance(float dt) {
    if (!_playing || !_clip || !(dt > 0))
        return;
    double length = _clip->Length();
    _time += double(dt) * _pitch;
    if (_time < length)
        return;
    // With length 2, a time of 2.3 wraps to 0.3, and the voice is left alone as it was given the
    // loop flag. A clip of length 0 takes the other branch, since fmod by 0 gives NaN.
    if (_loop && length > 0) {
        _time = std::fmod(_time, length);
    } else {
        _playing = false;
        _time = 0;
        if (_system)
            _system->Backend().Stop(_voice);
    }
}

} // namespace engine::audio

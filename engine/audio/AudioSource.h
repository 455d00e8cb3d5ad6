#pragma once
// Plays one clip at a time. Play() starts from the beginning and IsPlaying() is true at once; it stays true
// until the clip's length divided by the pitch has passed (unscaled time) or Stop(); a looping source plays
// until stopped. Mute silences without stopping. The clock runs in the source, so the silent backend gives
// the same answers as a real device.
#include "engine/audio/IAudioBackend.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine::audio {

class AudioClip;
class AudioSystem;

class AudioSource : public scene::Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    // A different clip stops the source first.
    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    float Volume() const { return _volume; }
    void SetVolume(float volume); // clamped to 0..1
    float Pitch() const { return _pitch; }
    // Clamped to MinPitch..MaxPitch (NaN/inf -> 1): a pitch of 0 would hold the clock, so a one-shot
    // source would play for ever; at the minimum a clip lasts a hundred times its length.
    static constexpr float MinPitch = 0.01f;
    static constexpr float MaxPitch = 3.0f;
    void SetPitch(float pitch);
    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);

    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    double PlaybackTime() const { return _time; } // seconds into the clip

    // Binds to an audio system explicitly (otherwise the World's system is used when the object awakes).
    void Bind(AudioSystem& system);
    void Unbind();
    void Advance(float dt); // AudioSystem calls it once a frame

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    VoiceParams Params() const;
    void PushParams();

    std::shared_ptr<AudioClip> _clip;
    float _volume = 1;
    float _pitch = 1;
    bool _mute = false;
    bool _loop = false;
    bool _playing = false;
    double _time = 0;
    AudioSystem* _system = nullptr; // set while listed there; the system outlives every scene
    int _voice = 0;
};

} // namespace engine::audio

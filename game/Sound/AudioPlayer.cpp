/*
 * Routes the game's sound calls to the sources of one container. Effects pass through
 * PlayAdditional, which finds a clip by name and hands it to an idle pool source. The engine loop
 * has a single source, steered by the sound switch, the pause hold, volume fades and pitch
 * changes. The container is reached through a handle each time a source is needed, so once it is
 * gone these calls do nothing.
 */
#include "game/Sound/AudioPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "game/Sound/AudioSourcesContainer.h"
#include "game/Sound/MyAudioSource.h"
#include "game/Sound/SoundsContainer.h"

#include <algorithm>

namespace game::Sound {

AudioPlayer::AudioPlayer(const SoundsContainer& soundsContainer, AudioSourcesContainer& audioSourcesContainer,
                         engine::tween::TweenManager& tweens)
    : _soundsContainer(soundsContainer), _audioSourcesContainer(audioSourcesContainer), _tweens(tweens) {
    if (!_instance)
        _instance = this;
    // Read once, before this player starts any fade: SetEngineVolume computes both of its targets
    // from this value, so repeated halving does not add up.
    if (auto* engineSource = audioSourcesContainer.EngineAudioSource())
        _originEngineVolume = engineSource->Volume();
}

AudioPlayer::~AudioPlayer() {
    if (_instance == this)
        _instance = nullptr; // callers test Instance() instead of reaching a dead player
}

// The name must match an entry of the sound table letter for letter; PlayJump, for one, asks for
// "PlayerJump".
void AudioPlayer::PlayClick() {
    PlayAdditional("Click");
}
void AudioPlayer::PlaySkinSelect() {
    PlayAdditional("SkinSelect");
}
void AudioPlayer::PlaySkinBuy() {
    PlayAdditional("SkinBuy");
}
void AudioPlayer::PlayJump() {
    PlayAdditional("PlayerJump");
}
void AudioPlayer::PlayCarCollision() {
    PlayAdditional("CarCollision");
}
void AudioPlayer::PlayMissileHit() {
    PlayAdditional("MissileHit");
}
void AudioPlayer::PlayWaterFall() {
    PlayAdditional("WaterFall");
}

void AudioPlayer::PlayCoinPickUp() {
    PlayAdditional("CoinPickUp");
}

void AudioPlayer::PlayTrampoline() {
    PlayAdditional("Trampoline");
}

void AudioPlayer::PlayAdditional(std::string_view name) {
    if (_isAdditionalMuted)
        return;
    auto clip = _soundsContainer.GetClipByName(name);
    if (!clip)
        return; // the table has said so in the log
    AudioSourcesContainer* container = _audioSourcesContainer.Get();
    MyAudioSource* source = container ? container->AdditionalAudioSource() : nullptr;
    if (!source) {
        engine::log::Debug("Every effect source is busy: {0} is not played", name);
        return;
    }
    source->Setup(std::move(clip));
    source->Play();
}

void AudioPlayer::ToggleEngineSound(bool isOn) {
    AudioSourcesContainer* container = _audioSourcesContainer.Get();
    engine::audio::AudioSource* engineSource = container ? container->EngineAudioSource() : nullptr;
    if (!engineSource)
        return;
    engineSource->SetMute(!isOn);
    // The sound switch outranks this call: while it mutes the engine nothing is started here, so a
    // stopped loop stays stopped even after the switch is turned back.
    if (_isEngineMuted) {
        engineSource->SetMute(true);
        return;
    }
    engineSource->SetMute(false);
    if (isOn) {
        engineSource->SetClip(_soundsContainer.GetClipByName("Engine"));
        engineSource->SetLoop(true);
        engineSource->Play();
    }
}

void AudioPlayer::ToggleEngineVolume(bool isMuted) {
    _isEngineMuted = isMuted;
    AudioSourcesContainer* container = _audioSourcesContainer.Get();
    engine::audio::AudioSource* engineSource = container ? container->EngineAudioSource() : nullptr;
    // The flag is already set when it is passed on. Muting calls ToggleEngineSound(true), which
    // leaves through its muted branch; unmuting calls it with false, which ends unmuted and skips
    // the restart, so the loop goes on from where it is.
    if (engineSource && engineSource->IsPlaying())
        ToggleEngineSound(isMuted);
}

void AudioPlayer::HoldEngineSound(bool hold) {
    AudioSourcesContainer* container = _audioSourcesContainer.Get();
    engine::audio::AudioSource* engineSource = container ? container->EngineAudioSource() : nullptr;
    if (!engineSource)
        return;
    // Only a loop that was playing sets the flag, so a release after holding a stopped source
    // starts nothing. A second hold finds the source stopped and leaves the flag set for the
    // release.
    if (hold && engineSource->IsPlaying()) {
        engineSource->Stop();
        _engineHeld = true;
    } else if (!hold && _engineHeld) {
        _engineHeld = false;
        if (!engineSource->IsPlaying())
            engineSource->Play();
    }
}

bool AudioPlayer::IsEngineSoundPlaying() const {
    AudioSourcesContainer* container = _audioSourcesContainer.Get();
    engine::audio::AudioSource* engineSource = container ? container->EngineAudioSource() : nullptr;
    return engineSource && engineSource->IsPlaying();
}

void AudioPlayer::SetEngineVolume(bool isHalfed) {
    AudioSourcesContainer* container = _audioSourcesContainer.Get();
    if (!container || !container->EngineAudioSource())
        return;
    // The tween runs on after this call returns, so its functions copy a handle and test it before
    // use. With an original volume of 0.6 the targets are 0.3 and 0.6.
    engine::scene::Handle<engine::audio::AudioSource> source(container->EngineAudioSource());
    float target = isHalfed ? _originEngineVolume * 0.5f : _originEngineVolume;
    // a second call starts a second tween; the running one is not stopped
    _tweens
        .To([source] { return source ? source->Volume() : 0.0f; },
            [source](const float& v) {
                if (source)
                    source->SetVolume(v);
            },
            target, VolumeFadeSeconds)
        .SetTarget([source] { return source.IsAlive(); });
}

void AudioPlayer::SetEnginePitch(float value) {
    AudioSourcesContainer* container = _audioSourcesContainer.Get();
    if (auto* engineSource = container ? container->EngineAudioSource() : nullptr)
        engineSource->SetPitch(value);
}

void AudioPlayer::MoveEnginePitchToward(float value, float lerpSpeed) {
    AudioSourcesContainer* container = _audioSourcesContainer.Get();
    auto* engineSource = container ? container->EngineAudioSource() : nullptr;
    if (!engineSource)
        return;
    // From pitch 1.0 toward 2.0, a lerpSpeed of 0.25 gives 1.25; a lerpSpeed of 3 is clamped to 1
    // and lands on 2.0, so a step cannot overshoot.
    float pitch = engineSource->Pitch();
    engineSource->SetPitch(pitch + std::clamp(lerpSpeed, 0.0f, 1.0f) * (value - pitch));
}

} // namespace game::Sound

#pragma once
// Plays all of the game's sound: the looping engine sound (half volume in menus, pitch rising with the
// player's speed) and short effects on the first idle source of the effect pool. One instance for the whole
// run, reachable everywhere as AudioPlayer::Instance().
//
// What never reaches the caller: an effect while effects are muted is dropped; an effect while every pool
// source is busy is dropped; a name the sound table does not hold plays nothing (the table logs it once).
#include "engine/scene/Handle.h"

#include <string_view>

namespace engine::tween {
class TweenManager;
}

namespace game::Sound {

class AudioSourcesContainer;
class SoundsContainer;

class AudioPlayer {
public:
    static constexpr float VolumeFadeSeconds = 0.5f;

    // The first AudioPlayer constructed (a later one does not replace it); nullptr once it is destroyed.
    static AudioPlayer* Instance() { return _instance; }

    AudioPlayer(const SoundsContainer& soundsContainer, AudioSourcesContainer& audioSourcesContainer,
                engine::tween::TweenManager& tweens);
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    void PlayClick();
    void PlaySkinSelect();
    void PlaySkinBuy();
    void PlayJump();
    void PlayCarCollision();
    void PlayWaterFall();
    void PlayCoinPickUp(); // "CoinPickUp"
    void PlayTrampoline(); // "Trampoline"
    void PlayMissileHit(); // "MissileHit"

    // On: the "Engine" clip restarts from its beginning, looping (unless the sound switch muted it).
    void ToggleEngineSound(bool isOn);
    // Fades the engine's volume over 0.5 s to half (menus) or all of its volume as set in the scene.
    void SetEngineVolume(bool isHalfed);
    // The engine loop's pitch. Our callers use these names; the SetEngineVolume(float ...) forms below are
    // the same calls under the names the other callers know (they set the pitch, not the volume).
    void SetEnginePitch(float pitch);
    // Moves the pitch toward `pitch` by clamp(lerpSpeed, 0, 1) of the way.
    void MoveEnginePitchToward(float pitch, float lerpSpeed);
    void SetEngineVolume(float value) { SetEnginePitch(value); }
    void SetEngineVolume(double value) { SetEnginePitch(float(value)); }
    void SetEngineVolume(float value, float lerpSpeed) { MoveEnginePitchToward(value, lerpSpeed); }
    // The sound switch: muting the engine silences a playing loop at once; unmuting does not restart it.
    void ToggleEngineVolume(bool isMuted);
    void ToggleAdditionalVolume(bool isMute) { _isAdditionalMuted = isMute; }

    // A pause: hold stops a playing engine loop, and the release plays it again (from its start) if the
    // hold stopped it. The sound switch's state is not touched.
    void HoldEngineSound(bool hold);
    // The engine loop's source is playing (muted or not).
    bool IsEngineSoundPlaying() const;
    bool IsAdditionalMuted() const { return _isAdditionalMuted; }
    bool IsEngineMuted() const { return _isEngineMuted; }
    float OriginEngineVolume() const { return _originEngineVolume; }

private:
    void PlayAdditional(std::string_view name);

    static inline AudioPlayer* _instance = nullptr; // cleared by the destructor

    const SoundsContainer& _soundsContainer;
    engine::scene::Handle<AudioSourcesContainer> _audioSourcesContainer;
    engine::tween::TweenManager& _tweens;
    bool _isAdditionalMuted = false;
    bool _isEngineMuted = false;
    float _originEngineVolume = 1;
    bool _engineHeld = false; // a hold stopped the loop
};

} // namespace game::Sound

// The audio player's pool and mute edges, the engine's half volume and pitch rules, unknown names.
#include "game/Sound/AudioPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/TweenManager.h"
#include "game/Sound/AudioSourcesContainer.h"
#include "game/Sound/MyAudioSource.h"
#include "game/Sound/SoundsContainer.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace game::Sound;

namespace {

// A constant 0.1 signal at 8000 samples a second, so the sample count sets the length: 0.25 s
// gives 2000 samples and 2 s gives 16000.
std::shared_ptr<engine::audio::AudioClip> Clip(const std::string& name, double seconds) {
    return engine::audio::AudioClip::FromSamples(name, 8000,
                                                 std::vector<float>(size_t(8000 * seconds), 0.1f));
}

class AudioPlayerTest : public ::testing::Test {
protected:
    // Three sources are few enough that a test can fill the pool by hand and see what a fourth
    // effect does.
    static constexpr int Pool = 3;
    AudioPlayerTest() {
        // The engine's clip is longer than the 0.5 s a test lets it run. The others are short
        // enough for a 0.3-s step to end them.
        for (const char* name : SoundsContainer::RequiredNames)
            sounds.Add({name, "", Clip(name, std::string(name) == "Engine" ? 2.0 : 0.25)});
        sources = &AudioSourcesContainer::Create(tw.World(), Pool, 0.8f);
        player.emplace(sounds, *sources, tw.Engine().Tweens());
        tw.Step(); // the sources awake and bind to the audio system
    }
    // Counts only the pool. The engine's source is reached apart, through EngineSource.
    int PlayingEffects() const {
        const auto& pool = sources->AdditionalAudioSources();
        return int(std::count_if(pool.begin(), pool.end(), [](MyAudioSource* s) { return s->IsPlaying(); }));
    }
    engine::audio::AudioSource& EngineSource() { return *sources->EngineAudioSource(); }

    // The members are destroyed in reverse order, so the player goes first, while the world, the
    // sounds and the sources it was built from still exist.
    tests::support::TestWorld tw;
    SoundsContainer sounds;
    AudioSourcesContainer* sources = nullptr;
    // Optional because its sources exist only once the constructor's body runs, and because a test
    // ends it early with reset.
    std::optional<AudioPlayer> player;
};

} // namespace

TEST_F(AudioPlayerTest, EffectsTakeTheFirstIdleSourceAndABusyPoolDropsTheRest) {
    player->PlayClick();
    player->PlayJump(); // same frame: a second source
    const auto& pool = sources->AdditionalAudioSources();
    EXPECT_TRUE(pool[0]->IsPlaying());
    EXPECT_TRUE(pool[1]->IsPlaying());
    EXPECT_EQ(pool[0]->Source()->Clip()->Name(), "Click");
    EXPECT_EQ(pool[1]->Source()->Clip()->Name(), "PlayerJump");
    // The third effect takes the last idle source, which leaves nothing for the collision after
    // it.
    player->PlaySkinBuy();
    player->PlayCarCollision(); // every source busy: dropped, the caller goes on
    EXPECT_EQ(PlayingEffects(), Pool);
    EXPECT_EQ(pool[2]->Source()->Clip()->Name(), "SkinBuy");
    tw.StepSeconds(0.3); // the 0.25-s effects have ended
    EXPECT_EQ(PlayingEffects(), 0);
    player->PlayWaterFall();
    EXPECT_EQ(pool[0]->Source()->Clip()->Name(), "WaterFall"); // first idle in pool order again
}

TEST_F(AudioPlayerTest, MutedEffectsPlayNothing) {
    // The argument is the mute state: true silences, false lets effects be heard.
    player->ToggleAdditionalVolume(true);
    player->PlayClick();
    player->PlaySkinSelect();
    EXPECT_EQ(PlayingEffects(), 0);
    player->ToggleAdditionalVolume(false);
    player->PlayClick();
    // One and not three: the effects asked for while muted were dropped, not kept for later.
    EXPECT_EQ(PlayingEffects(), 1);
}

TEST_F(AudioPlayerTest, SwitchingSoundOffMutesAPlayingEngineAndOnUnmutesWithoutRestart) {
    player->ToggleEngineSound(true);
    EXPECT_TRUE(EngineSource().IsPlaying());
    EXPECT_TRUE(EngineSource().Loop());
    EXPECT_EQ(EngineSource().Clip()->Name(), "Engine");
    tw.StepSeconds(0.5);
    player->ToggleEngineVolume(true); // the switch turned off
    EXPECT_TRUE(EngineSource().Mute());
    EXPECT_TRUE(EngineSource().IsPlaying());
    double before = EngineSource().PlaybackTime();
    player->ToggleEngineVolume(false); // on again
    EXPECT_FALSE(EngineSource().Mute());
    EXPECT_GE(EngineSource().PlaybackTime(), before); // not restarted
    // Without this, a position that had never moved from 0 would satisfy the comparison with the
    // earlier reading too.
    EXPECT_GT(EngineSource().PlaybackTime(), 0.4);
}

TEST_F(AudioPlayerTest, EngineOnWhileTheSwitchMutedItStaysMutedAndDoesNotStart) {
    player->ToggleEngineVolume(true); // engine not playing: only the flag changes
    EXPECT_TRUE(player->IsEngineMuted());
    EXPECT_FALSE(EngineSource().Mute());
    // The source takes over the mute flag here. Until this call the flag was held by the player
    // alone, as the two checks above show.
    player->ToggleEngineSound(true);
    EXPECT_TRUE(EngineSource().Mute());
    EXPECT_FALSE(EngineSource().IsPlaying());
}

TEST_F(AudioPlayerTest, EngineOffWithoutTheSwitchKeepsTheLoopPlayingUnmuted) {
    player->ToggleEngineSound(true);
    tw.StepSeconds(0.2);
    // Turning the engine off neither stops the loop nor sets it back: the position goes on from
    // the 0.2 s already played.
    player->ToggleEngineSound(false);
    EXPECT_FALSE(EngineSource().Mute());
    EXPECT_TRUE(EngineSource().IsPlaying());
    EXPECT_GT(EngineSource().PlaybackTime(), 0.1);
    player->ToggleEngineSound(true); // restarts from its beginning
    // No frame runs between the restart and this reading, so the position can be compared with
    // exactly 0.
    EXPECT_DOUBLE_EQ(EngineSource().PlaybackTime(), 0.0);
}

TEST_F(AudioPlayerTest, MenuHalvesTheEngineVolumeOverHalfASecondAndStartRestoresIt) {
    EXPECT_FLOAT_EQ(player->OriginEngineVolume(), 0.8f);
    // The bool form fades the volume, while the numeric calls in the pitch test below change the
    // pitch.
    player->SetEngineVolume(true);
    // Half way through the fade the volume has to lie strictly between 0.8 and 0.4, so a jump to
    // either end would fail.
    tw.StepSeconds(0.25);
    EXPECT_GT(EngineSource().Volume(), 0.4f);
    EXPECT_LT(EngineSource().Volume(), 0.8f);
    tw.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(EngineSource().Volume(), 0.4f);
    player->SetEngineVolume(false);
    tw.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(EngineSource().Volume(), 0.8f);
}

TEST_F(AudioPlayerTest, PitchSettlesAtOneAtRestAndOneAndAHalfFromSpeedTen) {
    struct Case {
        float speed, pitch;
    };
    for (Case c : {Case{0, 1.0f}, Case{5, 1.25f}, Case{10, 1.5f}, Case{30, 1.5f}}) {
        player->SetEngineVolume(1.0); // the level preparation's reset
        // Each call closes about 0.0217 of the remaining gap. After 600 calls some 0.000002 of it
        // is left, far inside the 0.001 tolerance. The target follows the speed up to 10: speed 5
        // gives 1 + 0.5 * 5 / 10 = 1.25, and 30 counts as 10 and gives 1.5.
        for (int i = 0; i < 600; ++i)
            player->SetEngineVolume(1 + 0.5f * std::min(c.speed, 10.0f) / 10.0f, (1.0f / 60) * 1.3f);
        EXPECT_NEAR(EngineSource().Pitch(), c.pitch, 1e-3) << "speed " << c.speed;
    }
    // From 1.5, where the last case ended, an unclamped factor of 5 would overshoot to 1.5 + 5 *
    // 0.5 = 4.
    player->SetEngineVolume(2.0f, 5.0f); // lerp speed clamped to 1: reaches the value at once
    EXPECT_FLOAT_EQ(EngineSource().Pitch(), 2.0f);
}

TEST_F(AudioPlayerTest, UnknownSoundNamePlaysNothingAndIsLoggedOnce) {
    SoundsContainer partial;
    partial.Add({"Engine", "", Clip("Engine", 1)});
    // This player shares the fixture's sources, so PlayingEffects would see anything it started.
    AudioPlayer second(partial, *sources, tw.Engine().Tweens());
    second.PlayClick();
    second.PlayClick();
    EXPECT_EQ(PlayingEffects(), 0);
    EXPECT_EQ(tw.Log().Count("No sound named Click in the sound table"), 1);
}

TEST_F(AudioPlayerTest, InstanceIsTheFirstPlayerUntilItGoes) {
    EXPECT_EQ(AudioPlayer::Instance(), &*player);
    {
        // A second player neither takes the instance over when it is built nor clears it for the
        // first by going.
        AudioPlayer later(sounds, *sources, tw.Engine().Tweens());
        EXPECT_EQ(AudioPlayer::Instance(), &*player);
    }
    player.reset();
    EXPECT_EQ(AudioPlayer::Instance(), nullptr);
}

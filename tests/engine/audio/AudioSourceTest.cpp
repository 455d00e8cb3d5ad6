/*
 * Tests audio sources against a backend that makes no sound but records what it is given. A source
 * plays on its own clock, moved on by the frame loop, while volume, pitch and mute reach the
 * backend as voice parameters. The fixture puts one source with a one-second clip in a world, and
 * the tests run frames of 0.1 s to see when it ends.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::audio;

namespace {
// Counts what reaches the backend, to check that mute and stop are passed on.
struct RecordingBackend : NullAudioBackend {
    int plays = 0, stops = 0;
    // Written by both Play and SetParams, so it holds the newest parameters whichever way they
    // came.
    VoiceParams last;
    void Play(int, const AudioClip&, const VoiceParams& p) override {
        ++plays;
        last = p;
    }
    void Stop(int) override { ++stops; }
    void SetParams(int, const VoiceParams& p) override { last = p; }
};

struct AudioFixture : ::testing::Test {
    Time time;
    FrameLoop loop{time};
    Random random;
    scene::World world{loop, time, random};
    // A plain view for the tests; audio below takes ownership. It must be declared first, since
    // members are initialised in order.
    RecordingBackend* backend = new RecordingBackend();
    AudioSystem audio{std::unique_ptr<IAudioBackend>(backend)};
    std::shared_ptr<AudioClip> oneSecond =
        AudioClip::FromSamples("tone", 1000, std::vector<float>(1000, 0.1f));
    AudioSource* source = nullptr;

    AudioFixture() {
        world.Systems().Set(&audio);
        audio.Attach(loop);
        source = &world.CreateObject("speaker").AddComponent<AudioSource>();
        source->SetClip(oneSecond);
    }
    // The world is declared before audio and so would be destroyed after it. Clearing the objects
    // here lets the sources unregister while audio still exists.
    ~AudioFixture() override { world.DestroyAll(); }
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i)
            loop.RunFrame(dt);
    }
};
} // namespace

TEST_F(AudioFixture, PlayingLastsLengthOverPitch) {
    struct Case {
        float pitch;
        int framesStillPlaying; // frames of 0.1 s after which it still plays
    };
    // The 1 s clip at pitch 2 lasts 0.5 s, five frames: still playing after 4, over after the
    // next.
    for (Case c : {Case{1.0f, 9}, Case{2.0f, 4}, Case{0.5f, 19}}) {
        source->SetPitch(c.pitch);
        source->Play();
        EXPECT_TRUE(source->IsPlaying()) << "at once, pitch " << c.pitch;
        Frames(c.framesStillPlaying);
        EXPECT_TRUE(source->IsPlaying()) << "pitch " << c.pitch;
        Frames(1);
        EXPECT_FALSE(source->IsPlaying()) << "pitch " << c.pitch;
    }
    EXPECT_EQ(backend->stops, 3); // the end of each clip is passed on
}

TEST_F(AudioFixture, PitchIsClampedToAPositiveRangeSoAOneShotAlwaysEnds) {
    for (auto [given, kept] :
         {std::pair{0.0f, AudioSource::MinPitch}, std::pair{-2.0f, AudioSource::MinPitch},
          std::pair{10.0f, AudioSource::MaxPitch}}) {
        source->SetPitch(given);
        EXPECT_EQ(source->Pitch(), kept) << "pitch " << given;
        EXPECT_EQ(backend->last.pitch, kept) << "pitch " << given;
    }
    source->SetPitch(0);
    source->Play();
    // 99 s here, then 101 s below: a second of margin on each side for rounding in the added-up
    // time.
    Frames(990); // the 1 s clip at the slowest pitch lasts 100 s
    EXPECT_TRUE(source->IsPlaying());
    Frames(20);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioFixture, ClockRunsOnUnscaledTime) {
    time.SetTimeScale(0);
    source->Play();
    // Ten frames of 0.1 s end the clip although scaled time stands still.
    Frames(10);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioFixture, LoopKeepsPlayingUntilStopAndPlayRestarts) {
    source->SetLoop(true);
    source->Play();
    Frames(25);
    EXPECT_TRUE(source->IsPlaying());
    // 2.5 s into a looping 1 s clip is two full rounds and 0.5 s.
    EXPECT_NEAR(source->PlaybackTime(), 0.5, 1e-4);
    source->Play();
    EXPECT_EQ(source->PlaybackTime(), 0.0);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    source->SetClip(oneSecond); // the same clip keeps playing, another one stops it
    EXPECT_TRUE(source->IsPlaying());
    source->SetClip(AudioClip::FromSamples("other", 1000, std::vector<float>(10, 0.0f)));
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioFixture, MuteSilencesWithoutStopping) {
    source->SetVolume(0.8f);
    source->SetMute(true);
    source->Play();
    EXPECT_EQ(backend->last.gain, 0.0f);
    Frames(5);
    EXPECT_TRUE(source->IsPlaying());
    source->SetMute(false);
    // The volume set before was kept under the mute and comes back.
    EXPECT_FLOAT_EQ(backend->last.gain, 0.8f);
    Frames(5);
    EXPECT_FALSE(source->IsPlaying()); // mute did not hold the clock
}

TEST_F(AudioFixture, OddValuesAreClampedAndPlayWithoutClipIsALogLine) {
    source->SetVolume(3);
    EXPECT_EQ(source->Volume(), 1.0f);
    source->SetVolume(-1);
    EXPECT_EQ(source->Volume(), 0.0f);
    // NaN is neither below nor above a limit, so clamping alone would not catch it; the pitch
    // falls back to 1.
    source->SetPitch(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(source->Pitch(), 1.0f);

    log::CaptureSink sink;
    AudioSource& silent = world.CreateObject("silent").AddComponent<AudioSource>();
    silent.Play();
    EXPECT_FALSE(silent.IsPlaying());
    EXPECT_TRUE(sink.Contains("AudioSource.Play: no clip assigned"));
}

TEST_F(AudioFixture, DisablingOrDestroyingStopsAndUnregisters) {
    source->Play();
    source->GetGameObject().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    // Inactive sources stay registered; destroying the object removes them.
    EXPECT_EQ(audio.SourceCount(), 1u);
    world.Destroy(source->GetGameObject());
    EXPECT_EQ(audio.SourceCount(), 0u);
    Frames(1); // the freed source is no longer advanced
}

TEST(AudioSystem, HeadlessUsesTheSilentBackend) {
    EXPECT_STREQ(AudioSystem::OpenBackend(true)->Name(), "null");
}

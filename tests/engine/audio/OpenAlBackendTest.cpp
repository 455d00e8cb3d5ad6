// The OpenAL backend against OpenAL Soft's "null" output driver (no sound device needed): clips upload,
// voices play, stop and take parameters. Skipped where OpenAL Soft cannot open even that.
#include "engine/audio/AudioClip.h"
#include "engine/audio/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine::audio;

TEST(OpenAlAudioBackend, PlaysStopsAndTakesParametersOnTheNullDriver) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    std::string error;
    auto backend = OpenAlAudioBackend::Open(error);
    if (!backend)
        GTEST_SKIP() << error;
    auto clip = AudioClip::FromSamples("tone", 22050, std::vector<float>(22050, 0.25f));
    int voice = backend->CreateVoice();
    ASSERT_GT(voice, 0);
    backend->Play(voice, *clip, {0.5f, 1.5f, true});
    ALint state = 0, looping = 0;
    ALfloat gain = 0, pitch = 0;
    alGetSourcei(ALuint(voice), AL_SOURCE_STATE, &state);
    alGetSourcei(ALuint(voice), AL_LOOPING, &looping);
    alGetSourcef(ALuint(voice), AL_GAIN, &gain);
    alGetSourcef(ALuint(voice), AL_PITCH, &pitch);
    EXPECT_EQ(state, AL_PLAYING);
    EXPECT_EQ(looping, AL_TRUE);
    EXPECT_FLOAT_EQ(gain, 0.5f);
    EXPECT_FLOAT_EQ(pitch, 1.5f);
    backend->SetParams(voice, {0, 1, false}); // muted
    alGetSourcef(ALuint(voice), AL_GAIN, &gain);
    EXPECT_EQ(gain, 0.0f);
    backend->Stop(voice);
    alGetSourcei(ALuint(voice), AL_SOURCE_STATE, &state);
    EXPECT_EQ(state, AL_STOPPED);
    backend->Play(voice, *clip, {1, 1, false}); // the uploaded buffer is reused
    backend->DestroyVoice(voice);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

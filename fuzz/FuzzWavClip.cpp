// Any bytes given as a sound file must load or give an error, never crash; a loaded clip is consistent.
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto clip = engine::audio::AudioClip::FromWav(std::span<const uint8_t>(data, size), "fuzz.wav", error);
    if (clip) {
        if (clip->Frames() <= 0 || clip->Pcm().size() != size_t(clip->Frames()) * size_t(clip->Channels()) ||
            !error.empty())
            std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}

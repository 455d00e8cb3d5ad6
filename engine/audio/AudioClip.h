#pragma once
// A sound loaded into memory: 16-bit PCM, mono or stereo. Built from WAV bytes (RIFF, PCM 8/16/24-bit or
// 32-bit float, 1 or 2 channels); a malformed file gives a clear error naming the file and the problem.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine::audio {

class AudioClip {
public:
    // nullptr and `error` set when the bytes are not a usable WAV file. `name` appears in the error text.
    static std::shared_ptr<AudioClip> FromWav(std::span<const uint8_t> bytes, const std::string& name,
                                              std::string& error);
    // Reads a regular file of at most MaxWavFileBytes (a device or a huge file is refused with `error`).
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path, std::string& error);
    static constexpr uintmax_t MaxWavFileBytes = 16u * 1024u * 1024u;
    // Mono clip from samples in -1..1 (tests, generated sounds).
    static std::shared_ptr<AudioClip> FromSamples(const std::string& name, int sampleRate,
                                                  const std::vector<float>& mono);

    const std::string& Name() const { return _name; }
    uint64_t Id() const { return _id; } // unique per clip for the whole run (backends cache by it)
    int SampleRate() const { return _sampleRate; }
    int Channels() const { return _channels; }
    int64_t Frames() const { return int64_t(_pcm.size()) / _channels; }
    double Length() const { return double(Frames()) / _sampleRate; } // seconds
    const std::vector<int16_t>& Pcm() const { return _pcm; }         // interleaved

private:
    AudioClip() = default;
    std::string _name;
    uint64_t _id = 0;
    int _sampleRate = 44100;
    int _channels = 1;
    std::vector<int16_t> _pcm;
};

} // namespace engine::audio

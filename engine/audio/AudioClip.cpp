/*
 * Turns WAV bytes or float samples into a clip of interleaved 16-bit PCM. LoadWav checks the
 * file's kind and size, reads it whole and hands the bytes to FromWav. FromWav first walks the
 * chunks, remembering the format and where the samples lie, and converts only after every format
 * check has passed, so a refused file never yields a partly filled clip. The two builders that
 * create clips draw ids from one shared atomic counter.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine::audio {

namespace {

std::atomic<uint64_t> g_nextClipId{1};

// WAV numbers are little-endian; assembling them byte by byte works on any host byte order and at
// unaligned offsets. The caller must have checked that four bytes are there.
uint32_t U32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

struct Format {
    uint16_t tag = 0, channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0;
};

constexpr uint16_t FormatPcm = 1, FormatFloat = 3, FormatExtensible = 0xFFFE;
constexpr int64_t MaxFrames = int64_t(48000) * 60 * 10; // ten minutes: anything longer is not a game clip

// Reads one sample of a format FromWav has already accepted. 8-bit samples are unsigned around
// 128, so 0 becomes -32768, 128 becomes 0 and 255 becomes 32512. 24-bit samples drop their lowest
// byte. Floats are clamped, so 1.0 gives 32767 and anything louder does too.
int16_t ToPcm16(const uint8_t* p, const Format& f) {
    switch (f.bits) {
    case 8:
        return int16_t((int(p[0]) - 128) << 8);
    case 16:
        return int16_t(U16(p));
    case 24:
        return int16_t(U16(p + 1));
    default: { // 32-bit float
        float v;
        std::memcpy(&v, p, 4);
        // A NaN would pass through clamp and leave lround without a defined result, so it becomes
        // silence.
        if (!std::isfinite(v))
            v = 0;
        return int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    }
    }
}

} // namespace

std::shared_ptr<AudioClip> AudioClip::FromWav(std::span<const uint8_t> bytes, const std::string& name,
                                              std::string& error) {
    auto fail = [&](const std::string& why) {
        error = log::Format("{0}: not a usable WAV file: {1}", name, why);
        return nullptr;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("expected a RIFF header with form type WAVE");

    const uint8_t* data = bytes.data();
    size_t size = bytes.size(), at = 12;
    Format fmt;
    bool haveFormat = false;
    const uint8_t* samples = nullptr;
    size_t sampleBytes = 0;
    while (at + 8 <= size) {
        const uint8_t* chunk = data + at;
        uint64_t chunkSize = U32(chunk + 4);
        size_t body = at + 8;
        // Compared by subtraction, which cannot wrap: the loop condition guarantees body <= size.
        // Past this test the whole chunk body may be read.
        if (chunkSize > size - body)
            return fail(log::Format("chunk '{0}' of {1} bytes runs past the end of the file ({2} bytes left)",
                                    std::string(reinterpret_cast<const char*>(chunk), 4), chunkSize,
                                    size - body));
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16)
                return fail("the fmt chunk is shorter than 16 bytes");
            const uint8_t* f = data + body;
            // The braces follow the order of Format's fields, not the order in the file, which is
            // why the offsets jump.
            fmt = {U16(f), U16(f + 2), U16(f + 14), U16(f + 12), U32(f + 4)};
            // An extensible header keeps the real format code in its sub-format, at offsets 24 and
            // 25, hence the minimum of 26 bytes.
            if (fmt.tag == FormatExtensible) {
                if (chunkSize < 26)
                    return fail("the extensible fmt chunk is shorter than 26 bytes");
                fmt.tag = U16(f + 24); // first two bytes of the sub-format GUID
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The format is not applied here, so the fmt chunk may come before or after the data
            // chunk. If either occurs twice, the last one counts.
            samples = data + body;
            sampleBytes = size_t(chunkSize);
        }
        // A 5-byte chunk at offset 12 has its body at 20 and the next header at 26. If the final
        // pad byte is absent, the loop simply ends.
        at = body + size_t(chunkSize) + (chunkSize & 1); // chunks are padded to an even size
    }
    if (!haveFormat)
        return fail("no fmt chunk");
    if (!samples)
        return fail("no data chunk");
    bool pcm = fmt.tag == FormatPcm && (fmt.bits == 8 || fmt.bits == 16 || fmt.bits == 24);
    bool flt = fmt.tag == FormatFloat && fmt.bits == 32;
    if (!pcm && !flt)
        return fail(
            log::Format("format {0} with {1} bits per sample; expected PCM 8/16/24-bit or 32-bit float",
                        fmt.tag, fmt.bits));
    if (fmt.channels < 1 || fmt.channels > 2)
        return fail(log::Format("{0} channels; expected 1 or 2", fmt.channels));
    if (fmt.rate < 1000 || fmt.rate > 384000)
        return fail(log::Format("sample rate {0}; expected 1000..384000", fmt.rate));
    // Cannot be zero, as bits is at least 8 and channels is 1 or 2 by now, so the division below
    // is defined.
    size_t frameBytes = size_t(fmt.channels) * (fmt.bits / 8);
    if (fmt.blockAlign != frameBytes)
        return fail(log::Format("block align {0}; expected {1}", fmt.blockAlign, frameBytes));
    // Rounds down, dropping an incomplete last frame: 10 bytes of 16-bit stereo make 2 frames.
    int64_t frames = int64_t(sampleBytes / frameBytes);
    if (frames == 0)
        return fail("the data chunk holds no samples");
    if (frames > MaxFrames)
        return fail(log::Format("{0} sample frames is longer than ten minutes", frames));

    // The constructor is private, so make_shared cannot reach it.
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->_name = name;
    clip->_id = g_nextClipId++;
    clip->_sampleRate = int(fmt.rate);
    clip->_channels = fmt.channels;
    size_t count = size_t(frames) * fmt.channels, step = fmt.bits / 8;
    clip->_pcm.resize(count);
    for (size_t i = 0; i < count; ++i)
        clip->_pcm[i] = ToPcm16(samples + i * step, fmt);
    error.clear();
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = log::Format("{0}: cannot open the sound file (not a regular file)", path);
        return nullptr;
    }
    auto size = std::filesystem::file_size(path, ec);
    if (ec || size > MaxWavFileBytes) {
        error = log::Format("{0}: the sound file is larger than {1} bytes", path, MaxWavFileBytes);
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = log::Format("{0}: cannot open the sound file", path);
        return nullptr;
    }
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromWav(bytes, path, error);
}

// Unlike FromWav this never fails: a rate of zero or less becomes 44100, and an empty list gives a
// clip with no frames.
std::shared_ptr<AudioClip> AudioClip::FromSamples(const std::string& name, int sampleRate,
                                                  const std::vector<float>& mono) {
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->_name = name;
    clip->_id = g_nextClipId++;
    clip->_sampleRate = sampleRate > 0 ? sampleRate : 44100;
    clip->_channels = 1;
    clip->_pcm.reserve(mono.size());
    // Uses the same scaling as 32-bit float WAV data: 0.5 becomes 16383.5 and rounds away from
    // zero to 16384.
    for (float v : mono)
        clip->_pcm.push_back(
            int16_t(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, -1.0f, 1.0f) * 32767.0f)));
    return clip;
}

} // namespace engine::audio

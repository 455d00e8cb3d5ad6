/*
 * Tests reading WAV data into 16-bit samples. MakeWav assembles a file in memory from a WavSpec
 * whose defaults describe a valid mono clip, and the tests change the fields they are about. The
 * good cases check the converted samples; the bad ones check that no clip comes back and that the
 * error names the file and the reason. Loading from disk is tested for refusals, and for generated
 * clips where their folder is given.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <cstring>
#include <string>
#include <vector>

using engine::audio::AudioClip;

namespace {
// WAV numbers are little-endian, so the low byte goes first whatever the host's order.
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, uint16_t(v));
    Put16(b, uint16_t(v >> 16));
}
// Copies exactly four characters and no terminator, so t must have at least four; hence the space
// in "fmt ".
void Tag(std::vector<uint8_t>& b, const char* t) {
    b.insert(b.end(), t, t + 4);
}

struct WavSpec {
    uint16_t format = 1, channels = 1, bits = 16;
    uint32_t rate = 8000;
    // Added to the correct block align: 3 turns the 2 of mono 16-bit into 5.
    int16_t blockAlignDelta = 0;
    std::vector<uint8_t> data = {0x00, 0x40, 0x00, 0xC0}; // +0.5, -0.5 as 16-bit
    bool withFmt = true, withData = true;
    uint32_t dataSizeDelta = 0;
};

std::vector<uint8_t> MakeWav(const WavSpec& s) {
    std::vector<uint8_t> b;
    Tag(b, "RIFF");
    // The RIFF size stays 0, and clips are still expected to load.
    Put32(b, 0);
    Tag(b, "WAVE");
    Tag(b, "LIST"); // an unknown, odd-sized chunk with its pad byte
    Put32(b, 3);
    b.insert(b.end(), {1, 2, 3, 0});
    if (s.withFmt) {
        Tag(b, "fmt ");
        Put32(b, 16);
        Put16(b, s.format);
        Put16(b, s.channels);
        Put32(b, s.rate);
        Put32(b, s.rate * s.channels * s.bits / 8);
        Put16(b, uint16_t(s.channels * s.bits / 8 + s.blockAlignDelta));
        Put16(b, s.bits);
    }
    if (s.withData) {
        Tag(b, "data");
        // A delta of 0xFFFFFF00 on 4 bytes declares 0xFFFFFF04, a size that a signed 32-bit int
        // would hold as -252 and let past a simple limit check.
        Put32(b, uint32_t(s.data.size()) + s.dataSizeDelta);
        b.insert(b.end(), s.data.begin(), s.data.end());
    }
    return b;
}
} // namespace

TEST(AudioClip, ReadsPcm16SkippingUnknownChunks) {
    std::string error;
    auto clip = AudioClip::FromWav(MakeWav({}), "two.wav", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Frames(), 2);
    EXPECT_EQ(clip->SampleRate(), 8000);
    EXPECT_DOUBLE_EQ(clip->Length(), 2.0 / 8000);
    EXPECT_EQ(clip->Pcm(), (std::vector<int16_t>{16384, -16384}));
}

TEST(AudioClip, ConvertsEightBitAndFloatSamples) {
    WavSpec eight;
    eight.bits = 8;
    eight.data = {128, 255, 0, 64};
    std::string error;
    auto a = AudioClip::FromWav(MakeWav(eight), "8.wav", error);
    ASSERT_TRUE(a) << error;
    // 8-bit WAV is unsigned with silence at 128: each sample is (v - 128) * 256, so 255 gives
    // 32512 and 64 gives -16384.
    EXPECT_EQ(a->Pcm(), (std::vector<int16_t>{0, 127 << 8, -32768, -64 << 8}));

    WavSpec flt;
    flt.format = 3;
    flt.bits = 32;
    flt.data.clear();
    for (float v : {0.5f, 2.0f}) { // out of range clamps
        uint8_t raw[4];
        // The host's own float bytes are copied, which matches the file format on a little-endian
        // machine.
        std::memcpy(raw, &v, 4);
        flt.data.insert(flt.data.end(), raw, raw + 4);
    }
    auto f = AudioClip::FromWav(MakeWav(flt), "f.wav", error);
    ASSERT_TRUE(f) << error;
    EXPECT_EQ(f->Pcm(), (std::vector<int16_t>{16384, 32767}));
}

TEST(AudioClip, BadFilesGiveClearErrorsNeverACrash) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* expected;
    };
    // Applies one change to a valid spec, so each case has a single reason to fail.
    auto with = [](auto change) {
        WavSpec s;
        change(s);
        return MakeWav(s);
    };
    std::vector<uint8_t> truncatedHeader = MakeWav({});
    // Leaves the tag, the size and two letters of "WAVE".
    truncatedHeader.resize(10);
    std::vector<uint8_t> cutInData = MakeWav({});
    // The chunk still declares 4 bytes where 3 remain.
    cutInData.pop_back();
    const Case cases[] = {
        {"empty", {}, "expected a RIFF header"},
        {"not riff", std::vector<uint8_t>(64, 'x'), "expected a RIFF header"},
        {"short header", truncatedHeader, "expected a RIFF header"},
        {"no fmt", with([](WavSpec& s) { s.withFmt = false; }), "no fmt chunk"},
        {"no data", with([](WavSpec& s) { s.withData = false; }), "no data chunk"},
        {"data past end", cutInData, "runs past the end"},
        {"huge chunk size", with([](WavSpec& s) { s.dataSizeDelta = 0xFFFFFF00u; }), "runs past the end"},
        {"compressed", with([](WavSpec& s) { s.format = 2; }), "expected PCM"},
        {"12-bit", with([](WavSpec& s) { s.bits = 12; }), "expected PCM"},
        {"six channels", with([](WavSpec& s) { s.channels = 6; }), "expected 1 or 2"},
        {"zero channels", with([](WavSpec& s) { s.channels = 0; }), "expected 1 or 2"},
        {"rate 0", with([](WavSpec& s) { s.rate = 0; }), "sample rate 0"},
        {"block align", with([](WavSpec& s) { s.blockAlignDelta = 3; }), "block align"},
        {"no samples", with([](WavSpec& s) { s.data.clear(); }), "no samples"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left from the one before cannot satisfy the checks.
        std::string error;
        EXPECT_FALSE(AudioClip::FromWav(c.bytes, "bad.wav", error)) << c.what;
        EXPECT_NE(error.find("bad.wav"), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(AudioClip::LoadWav("/nonexistent/x.wav", error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
    // a device would be read without end, a huge file would be read whole: both are refused up front
    EXPECT_FALSE(AudioClip::LoadWav("/dev/zero", error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    auto huge = std::filesystem::temp_directory_path() / "hd-huge-clip.wav";
    std::filesystem::remove(huge);
    { std::ofstream(huge.string(), std::ios::binary).put('R'); }
    // One byte past the limit is the smallest size that must be refused.
    std::filesystem::resize_file(huge, AudioClip::MaxWavFileBytes + 1); // sparse: costs no disk
    EXPECT_FALSE(AudioClip::LoadWav(huge.string(), error));
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
    std::filesystem::remove(huge);
}

#ifdef HD_ASSETS_BUILD_DIR
// The synthesiser's clips load and have the lengths the game expects of them.
TEST(AudioClip, GeneratedClipsLoad) {
    // HD_ASSETS_BUILD_DIR must name a folder whose sounds directory already holds these files, so
    // they have to be generated before the test runs.
    for (const char* name :
         {"Engine", "Click", "SkinSelect", "SkinBuy", "PlayerJump", "CarCollision", "WaterFall"}) {
        std::string error;
        auto clip = AudioClip::LoadWav(std::string(HD_ASSETS_BUILD_DIR) + "/sounds/" + name + ".wav", error);
        ASSERT_TRUE(clip) << error;
        EXPECT_GT(clip->Length(), 0.03) << name;
        EXPECT_LT(clip->Length(), 2.5) << name;
    }
}
#endif

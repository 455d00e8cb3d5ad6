// hd_synth OUTPUT_DIR: writes the game's sound clips as 16-bit mono WAV files into OUTPUT_DIR.
#include "tools/synth/Sounds.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// Low byte first whatever the host's byte order, as WAV requires: 0x1234 goes out as 34 12.
void Put16(std::ofstream& out, uint16_t v) {
    out.put(char(v & 0xff)).put(char(v >> 8));
}
void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, uint16_t(v & 0xffff));
    Put16(out, uint16_t(v >> 16));
}

bool WriteWav(const std::filesystem::path& path, const tools::synth::Buffer& samples) {
    std::ofstream out(path, std::ios::binary);
    if (!out)
        return false;
    uint32_t dataBytes = uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, tools::synth::SampleRate);
    Put32(out, tools::synth::SampleRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (float v : samples) {
        // Clamped first because 1.5 would scale to about 49150, beyond int16_t; full scale is
        // symmetric at ±32767.
        float c = v > 1 ? 1 : (v < -1 ? -1 : v);
        Put16(out, uint16_t(int16_t(c * 32767.0f)));
    }
    return bool(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hd_synth OUTPUT_DIR\n");
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::error_code ec;
    // A directory that already exists is no error, so a rerun overwrites the clips in place.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "hd_synth: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    // Every clip is synthesised before the first is written; a failed write stops the run and
    // leaves earlier files there.
    for (const auto& sound : tools::synth::AllSounds()) {
        auto path = dir / (sound.name + ".wav");
        if (!WriteWav(path, sound.samples)) {
            std::fprintf(stderr, "hd_synth: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

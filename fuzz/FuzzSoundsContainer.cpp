// Any sound-table text must load or be refused with a message, never crash; a refused text leaves the
// table as it was, an accepted one has a clip for every name the game plays. The clips are small WAV
// files written once into a scratch folder, under the names the shipped table uses.
#include "game/Sound/SoundsContainer.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <unistd.h>

using game::Sound::SoundsContainer;

namespace {

void Put32(std::ofstream& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.put(char((v >> (8 * i)) & 0xff));
}
void Put16(std::ofstream& out, uint16_t v) {
    out.put(char(v & 0xff));
    out.put(char(v >> 8));
}

// A 16-bit mono clip of `frames` silent frames.
void WriteWav(const std::filesystem::path& path, uint32_t frames) {
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    Put32(out, 36 + frames * 2);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, 22050);
    Put32(out, 22050 * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, frames * 2);
    for (uint32_t i = 0; i < frames; ++i)
        Put16(out, 0);
}

std::filesystem::path g_root;

void RemoveClipsRoot() {
    std::error_code ignored;
    std::filesystem::remove_all(g_root, ignored);
}

std::filesystem::path ClipsRoot() {
    auto root = std::filesystem::temp_directory_path() / ("hd_fuzz_sounds_" + std::to_string(getpid()));
    g_root = root;
    std::atexit(RemoveClipsRoot);
    std::filesystem::create_directories(root / "sounds");
    for (const char* name : SoundsContainer::RequiredNames)
        WriteWav(root / "sounds" / (std::string(name) + ".wav"), 64);
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path root = ClipsRoot();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    SoundsContainer table;
    auto error = SoundsContainer::LoadFromText(text, "SoundsContainer.json", root, table);
    if (error) {
        if (error->empty() || !table.SoundDatas().empty())
            std::abort();
        return 0;
    }
    for (const char* name : SoundsContainer::RequiredNames)
        if (!table.GetClipByName(name))
            std::abort();
    return 0;
}

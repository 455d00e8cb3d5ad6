// Any bytes given as the UI font must load or give an error naming the file, never crash; a loaded font
// draws and kerns the characters the game shows without reading outside the data.
#include "engine/ui/Font.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto font = engine::ui::Font::FromBytes(std::vector<uint8_t>(data, data + size), "fuzz.ttf", error);
    if (!font) {
        if (error.rfind("fuzz.ttf: ", 0) != 0)
            std::abort();
        return 0;
    }
    // a few the game uses, one from the far planes, and two picked by the input's last bytes
    char32_t last = size >= 2 ? char32_t(data[size - 1]) << 8 | data[size - 2] : U'x';
    for (char32_t c : {U'A', U'g', U'?', U'\u00E9', U'\U0001F600', last, char32_t(last ^ 0x20)})
        font->GetGlyph(c);
    font->Kerning(U'A', U'V');
    font->Kerning(last, U'a');
    return 0;
}

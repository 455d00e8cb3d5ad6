#pragma once
// PNG files of captured frames (stb_image_write) and read back for checks (stb_image).
#include "engine/render/IRenderBackend.h"

#include <string>

namespace engine::render {

class PngFile {
public:
    // Writes an RGBA image; false and a log line naming the path when it cannot.
    static bool Write(const std::string& path, const Image& image);
    // Reads any PNG as RGBA; false and a log line on a missing or damaged file.
    static bool Read(const std::string& path, Image& out);
};

} // namespace engine::render

/*
 * Converts between images in memory and PNG files, four bytes a pixel, and reports each failure in
 * the log as well as in the return value.
 */
#include "engine/render/PngFile.h"

#include "engine/core/FileWrite.h"
#include "engine/core/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <cstring>

namespace engine::render {

bool PngFile::Write(const std::string& path, const Image& image) {
    // Widened before multiplying so that large pictures do not overflow int. Negative sizes are
    // caught by the tests that come first in the condition.
    size_t need = size_t(image.width) * size_t(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() < need) {
        log::Error("Cannot write {0}: the image is empty or incomplete ({1} x {2})", path, image.width,
                   image.height);
        return false;
    }
    // encoded in memory, then written through a temp file: a full disk or a device that refuses leaves
    // no truncated picture and is reported, never taken for a saved one
    std::string png;
    // Captures nothing, so it converts to the plain function pointer stb expects; the target
    // string travels through `context`.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
    };
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(),
                                image.width * 4)) {
        log::Error("Cannot write {0}: the picture could not be encoded", path);
        return false;
    }
    std::string error;
    if (!files::ReplaceFile(path, png, error)) {
        log::Error("Cannot write {0}: {1}", path, error);
        return false;
    }
    return true;
}

bool PngFile::Read(const std::string& path, Image& out) {
    int w = 0, h = 0, n = 0;
    // The last argument forces RGBA output; `n` receives the file's own channel count and is not
    // used.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        log::Error("Cannot read {0}: {1}", path,
                   stbi_failure_reason() ? stbi_failure_reason() : "unknown error");
        return false;
    }
    // `out` is changed only after a successful decode, so a failed read leaves it as it was.
    out.width = w;
    out.height = h;
    out.rgba.assign(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    return true;
}

} // namespace engine::render

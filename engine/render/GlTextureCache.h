#pragma once
// GL textures for CpuImages, uploaded on first use and again when the image's version changes.
// One-channel images are swizzled to (1, 1, 1, r): white with the value as alpha, which serves both
// alpha masks and the UI's signed-distance font atlas.
#include "engine/render/UiDrawList.h"

#include "engine/render/GlApi.h"

#include <cstdint>
#include <unordered_map>

namespace engine::render {

class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // `srgb`: the pixels are display colours to be decoded on sampling (lit mesh textures).
    // nullptr or an empty image gives the 1 x 1 white texture.
    GLuint Get(const CpuImage* image, bool srgb);

private:
    struct Entry {
        GLuint texture = 0;
        uint32_t version = 0;
        int width = 0, height = 0, channels = 0;
    };
    GLuint White();
    std::unordered_map<uint64_t, Entry> _entries; // key: image id * 2 + srgb
    GLuint _white = 0;
};

} // namespace engine::render

/*
 * Turns CPU images into GL textures and keeps them until the cache is destroyed. Get first rejects
 * images it cannot upload, handing out one shared white texel instead, then looks up the entry for
 * the image and colour mode and uploads only when the stored version, size or channel count
 * differs. Both Get on upload and White on first use leave their texture bound to GL_TEXTURE_2D,
 * so callers can't rely on an earlier binding.
 */
#include "engine/render/GlTextureCache.h"

#include <vector>

#include "engine/core/Log.h"

namespace engine::render {

// The GL context that made the textures must still be current here, as glDeleteTextures acts on
// the current context.
GlTextureCache::~GlTextureCache() {
    for (auto& [key, e] : _entries)
        glDeleteTextures(1, &e.texture);
    if (_white)
        glDeleteTextures(1, &_white);
}

GLuint GlTextureCache::White() {
    if (!_white) {
        const uint8_t px[4] = {255, 255, 255, 255};
        glGenTextures(1, &_white);
        glBindTexture(GL_TEXTURE_2D, _white);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return _white;
}

GLuint GlTextureCache::Get(const CpuImage* image, bool srgb) {
    if (!image || image->width <= 0 || image->height <= 0)
        return White();
    if (image->channels != 1 && image->channels != 4) {
        log::Warning("Image {0}: {1} channels, expected 1 or 4; drawn white", image->id, image->channels);
        return White();
    }
    // Widened before multiplying so that large sizes don't overflow int. A 2 x 3 image with 4
    // channels needs 24 bytes; with fewer, glTexImage2D would read past the end of the vector.
    size_t need = size_t(image->width) * size_t(image->height) * size_t(image->channels);
    if (image->pixels.size() < need) {
        log::Warning("Image {0}: {1} bytes of pixels, expected {2}; drawn white", image->id,
                     image->pixels.size(), need);
        return White();
    }
    // Image 7 gets key 14 for plain and 15 for sRGB, so one image used both ways holds two
    // textures.
    uint64_t key = image->id * 2 + (srgb ? 1 : 0);
    // A new key creates an entry with texture 0, which means that nothing has been uploaded yet.
    Entry& e = _entries[key];
    if (e.texture && e.version == image->version && e.width == image->width && e.height == image->height &&
        e.channels == image->channels)
        return e.texture;
    if (!e.texture)
        glGenTextures(1, &e.texture);
    glBindTexture(GL_TEXTURE_2D, e.texture);
    // Rows are tightly packed. At GL's default alignment of 4, a one-channel row 5 texels wide
    // would be read as 8 bytes, skewing the picture; the default is put back after the upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (image->channels == 1) {
#ifdef __EMSCRIPTEN__
        // WebGL 2 has no texture swizzle: the coverage goes to the alpha of white texels instead
        std::vector<uint8_t> rgba(need * 4, 255);
        for (size_t i = 0; i < need; ++i)
            rgba[i * 4 + 3] = image->pixels[i];
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba.data());
#else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, image->width, image->height, 0, GL_RED, GL_UNSIGNED_BYTE,
                     image->pixels.data());
        GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        // The four swizzle enums, R to A, are consecutive, so adding i reaches each in turn.
        for (int i = 0; i < 4; ++i)
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R + i, swizzle[i]);
#endif
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, image->width, image->height, 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, image->pixels.data());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Read only during an upload, so a changed linearFilter shows once the version changes too.
    // Only level 0 exists, and GL's default minifying filter expects mipmaps, so this must be set.
    GLint filter = image->linearFilter ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    e.version = image->version;
    e.width = image->width;
    e.height = image->height;
    e.channels = image->channels;
    return e.texture;
}

} // namespace engine::render

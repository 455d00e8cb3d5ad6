/*
 * Loads a TrueType font, turns its characters into distance-field images on first use and packs
 * them into one atlas. FromBytes has FontTables check the bytes before stb_truetype reads them,
 * then fills in the metrics. GetGlyph and Kerning later work from those bytes and cache their
 * answers by character.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"
#include "engine/ui/FontTables.h"

#include <stb_truetype.h>

#include <atomic>
#include <fstream>
#include <iterator>

namespace engine::ui {

namespace {
std::atomic<uint64_t> g_nextAtlasId{0x7F000000}; // apart from the renderer's own image ids
} // namespace

struct Font::Impl {
    stbtt_fontinfo info;
    FontTables tables;
    // The renderer's glyph for a code point; glyph numbers a damaged map gives that do not exist read as 0
    int GlyphIndex(char32_t codepoint) const {
        int index = stbtt_FindGlyphIndex(&info, int(codepoint));
        return index > 0 && index < tables.GlyphCount() ? index : 0;
    }
};

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = log::Format("{0}: cannot open the font file", path);
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromBytes(std::move(bytes), path, error);
}

std::shared_ptr<Font> Font::FromBytes(std::vector<uint8_t> bytes, const std::string& name,
                                      std::string& error) {
    // stb_truetype trusts its input: everything it will read is checked first
    std::string problem;
    auto tables = FontTables::Check(bytes, problem);
    if (!tables) {
        error = log::Format("{0}: not a usable TrueType font: {1}", name, problem);
        return nullptr;
    }
    auto font = std::shared_ptr<Font>(new Font());
    font->_name = name;
    // The renderer's info will point into this buffer, so it has to belong to the font and stay
    // unchanged. Moving the vector hands over its storage without relocating it, so a view taken
    // by Check would still be valid.
    font->_bytes = std::move(bytes);
    font->_impl = std::make_unique<Impl>(Impl{stbtt_fontinfo{}, *tables});
    stbtt_fontinfo& info = font->_impl->info;
    if (!stbtt_InitFont(&info, font->_bytes.data(), 0) || info.numGlyphs != tables->GlyphCount() ||
        size_t(info.index_map) != tables->CharacterMapOffset()) {
        error = log::Format("{0}: not a usable TrueType font: its tables do not read back as checked", name);
        return nullptr;
    }
    info.kern = info.gpos = 0; // kerning is read through the checked tables instead
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font->_impl->info, &ascent, &descent, &gap);
    // Divides by ascent minus descent, which Check has made sure is above 0. With 1900 and -500
    // the scale is 48 / 2400 = 0.02, giving an ascent of 38 and a descent of -10.
    font->_scale = stbtt_ScaleForPixelHeight(&font->_impl->info, BaseSize);
    font->_ascent = float(ascent) * font->_scale;
    font->_descent = float(descent) * font->_scale;
    font->_lineGap = float(gap) * font->_scale;
    font->_atlas.id = g_nextAtlasId++;
    font->_atlas.width = font->_atlas.height = AtlasSize;
    font->_atlas.channels = 1;
    font->_atlas.pixels.assign(size_t(AtlasSize) * AtlasSize, 0);
    font->_atlas.version = 1;
    error.clear();
    return font;
}

bool Font::Pack(int w, int h, int& x, int& y) {
    if (w + 2 > AtlasSize || h + 2 > AtlasSize)
        return false;
    // One free pixel is kept between images and at the borders. With the cursor at 980, a 50 wide
    // image would need 1031, so it starts a new shelf below the tallest image of this one.
    if (_shelfX + w + 1 > AtlasSize) { // next shelf
        _shelfY += _shelfHeight + 1;
        _shelfX = 1;
        _shelfHeight = 0;
    }
    if (_shelfY + h + 1 > AtlasSize)
        return false;
    x = _shelfX;
    y = _shelfY;
    _shelfX += w + 1;
    _shelfHeight = std::max(_shelfHeight, h);
    return true;
}

const Font::Glyph& Font::GetGlyph(char32_t codepoint) {
    auto it = _glyphs.find(codepoint);
    if (it != _glyphs.end())
        return it->second;
    stbtt_fontinfo& info = _impl->info;
    int index = _impl->GlyphIndex(codepoint);
    // A missing character copies the entry of '?'. That one never takes this branch, so the
    // recursion ends after one level, and references into the map survive the insertion.
    if (index == 0 && codepoint != U'?' && codepoint != U' ')
        return _glyphs[codepoint] = GetGlyph(U'?');

    Glyph g;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    g.advance = float(advance) * _scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, index, _scale, _scale, &x0, &y0, &x1, &y1);
    // a glyph bigger than the atlas could never be placed; its distance field is not worked out at all
    const bool fits =
        int64_t(x1) - x0 + 2 * Padding < AtlasSize && int64_t(y1) - y0 + 2 * Padding < AtlasSize;
    unsigned char* sdf =
        fits ? stbtt_GetGlyphSDF(&info, _scale, index, Padding, OnEdge, DistanceScale, &w, &h, &xoff, &yoff)
             : nullptr;
    int x = 0, y = 0;
    if (sdf && w > 0 && h > 0) {
        if (Pack(w, h, x, y)) {
            for (int row = 0; row < h; ++row)
                std::copy(sdf + row * w, sdf + row * w + w,
                          _atlas.pixels.begin() + (size_t(y + row) * AtlasSize + x));
            ++_atlas.version;
            g.hasImage = true;
            // The offsets count downwards from the baseline, the quad upwards: yoff -40 with h 50
            // gives a bottom of -10 and a top of 40.
            g.min = {float(xoff), float(-(yoff + h))};
            g.max = {float(xoff + w), float(-yoff)};
            g.uvMin = {float(x) / AtlasSize, float(y) / AtlasSize};
            g.uvMax = {float(x + w) / AtlasSize, float(y + h) / AtlasSize};
        } else if (!_atlasFullReported) {
            _atlasFullReported = true;
            log::Warning("Font {0}: glyph atlas full; further new characters are not drawn", _name);
        }
    }
    if (sdf)
        stbtt_FreeSDF(sdf, nullptr);
    // Stored even without an image, so a character that found no room is not tried again but still
    // advances the pen.
    return _glyphs[codepoint] = g;
}

float Font::Kerning(char32_t left, char32_t right) const {
    // Left in the upper half keeps the pairs AV and VA apart; pairs without kerning are cached as
    // 0 too.
    uint64_t key = uint64_t(left) << 32 | uint64_t(right);
    auto it = _kerning.find(key);
    if (it != _kerning.end())
        return it->second;
    float k = float(_impl->tables.Kerning(_impl->GlyphIndex(left), _impl->GlyphIndex(right))) * _scale;
    _kerning.emplace(key, k);
    return k;
}

std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    const size_t n = s.size();
    for (size_t i = 0; i < n;) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 9;
        if (extra == 9 || i + extra >= n + (extra == 0)) {
            out.push_back(0xFFFD); // stray continuation byte, bad lead byte or a sequence cut short
            ++i;
            continue;
        }
        // The mask keeps 5, 4 or 3 bits of a longer sequence's lead byte. E2 82 AC has extra 2, so
        // cp goes 0x2, 0x82, 0x20AC.
        char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        bool ok = true;
        for (size_t k = 1; k <= extra && ok; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            ok = (cc >> 6) == 2;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Only the lead byte is given up, and the bytes after it are decoded again: E2 41 42 gives
        // U+FFFD, A, B.
        if (!ok || cp > 0x10FFFF) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

} // namespace engine::ui

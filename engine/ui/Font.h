#pragma once
// A TrueType font rendered into a signed-distance atlas on demand (stb_truetype's SDF). Glyphs are made
// once at a base size; the UI shader scales them to any size and keeps the edges sharp, and draws the
// outline from the same distances. The atlas is a one-channel CpuImage whose version grows when glyphs
// are added.
#include "engine/core/Math.h"
#include "engine/render/UiDrawList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::ui {

class Font {
public:
    static constexpr float BaseSize = 48; // pixel height the glyphs are rendered at
    static constexpr int Padding = 6;     // distance field reach around each glyph, atlas pixels
    static constexpr int OnEdge = 128;    // atlas value on the outline
    static constexpr float DistanceScale = float(OnEdge) / Padding; // atlas value change per atlas pixel
    static constexpr int AtlasSize = 1024;

    struct Glyph {
        float advance = 0; // pen advance at BaseSize
        Vec2 min{0, 0};    // quad corners relative to the pen on the baseline, y up, at BaseSize
        Vec2 max{0, 0};
        Vec2 uvMin{0, 0}; // atlas uv of the quad's upper-left and lower-right corners
        Vec2 uvMax{0, 0};
        bool hasImage = false; // false for blanks
    };

    // nullptr and `error` set when the file cannot be read or is not a font.
    static std::shared_ptr<Font> Load(const std::string& path, std::string& error);
    static std::shared_ptr<Font> FromBytes(std::vector<uint8_t> bytes, const std::string& name,
                                           std::string& error);
    ~Font();

    const std::string& Name() const { return _name; }
    // The glyph of a code point, rendered into the atlas on first use; a missing one shows as '?'.
    const Glyph& GetGlyph(char32_t codepoint);
    float Kerning(char32_t left, char32_t right) const; // at BaseSize
    float Ascent() const { return _ascent; }            // at BaseSize, above the baseline
    float Descent() const { return _descent; }          // at BaseSize, negative
    float LineGap() const { return _lineGap; }
    const render::CpuImage& Atlas() const { return _atlas; }

private:
    Font() = default;
    bool Pack(int w, int h, int& x, int& y);

    struct Impl;
    std::unique_ptr<Impl> _impl;
    std::string _name;
    std::vector<uint8_t> _bytes;
    float _scale = 1, _ascent = 0, _descent = 0, _lineGap = 0;
    std::unordered_map<char32_t, Glyph> _glyphs;
    mutable std::unordered_map<uint64_t, float> _kerning; // by (left << 32 | right)
    render::CpuImage _atlas;
    int _shelfX = 1, _shelfY = 1, _shelfHeight = 0;
    bool _atlasFullReported = false;
};

// Decodes UTF-8; malformed bytes come out as U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

} // namespace engine::ui

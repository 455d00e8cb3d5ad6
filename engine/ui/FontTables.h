#pragma once
// The tables of a TrueType file, checked before the glyph renderer (stb_truetype, which trusts its input)
// is given the file: every table the renderer reads lies inside the data, the character map's arrays lie
// inside their table, every glyph outline lies inside its slot and composite glyphs point at real glyphs,
// without loops, not too deep and not too big. Kerning is read here too, with every read checked, so the
// renderer never looks at the kerning tables.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine::ui {

class FontTables {
public:
    static constexpr int MaxCompositeDepth = 8;
    static constexpr uint32_t MaxGlyphPoints = 20000; // after composites are expanded

    // nullopt with `problem` ("table 'glyf' lies outside the file") when the renderer could read past the
    // data, loop, or hit a format it does not handle.
    static std::optional<FontTables> Check(std::span<const uint8_t> data, std::string& problem);

    int GlyphCount() const { return _numGlyphs; }
    size_t CharacterMapOffset() const { return _indexMap; } // where the renderer's character map starts
    // Horizontal kerning of the glyph pair in font units (the pair-adjustment positioning table when
    // there is one, else the kerning table); 0 for glyphs out of range.
    int Kerning(int left, int right) const;

private:
    int PositioningKerning(int left, int right) const;
    int KernTableKerning(int left, int right) const;

    std::span<const uint8_t> _data;
    int _numGlyphs = 0;
    size_t _indexMap = 0;
    size_t _kern = 0, _kernLength = 0; // 0: none
    size_t _gpos = 0, _gposLength = 0;
};

} // namespace engine::ui

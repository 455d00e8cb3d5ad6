/*
 * Breaks a string into measured lines and turns them into textured quads for the UI mesh. Populate
 * picks the font, gets the lines from ComputeLayout, and places each glyph from the line widths
 * and height found there. ComputeLayout reuses the last result while its inputs are equal;
 * otherwise Compute runs LayoutAt once, or once per size tried under best fit. Layout is in canvas
 * units, and glyph corners go through the Transform only at the end.
 */
#include "engine/ui/Text.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// Keeps 1 <= minimum <= maximum, so a maximum below the minimum is raised to it and the search in
// Compute has a valid range.
void Text::SetBestFit(bool on, float minSize, float maxSize) {
    _bestFit = on;
    _minSize = std::max(1.0f, minSize);
    _maxSize = std::max(_minSize, maxSize);
}

void Text::SetOutline(const Color& color, float width) {
    _outlineColor = color;
    _outlineWidth = width > 0 ? width : 0;
}

namespace {

// Kerning is added only between neighbours, not after the last character. Populate advances its
// pen by the same sums, which centred and right-aligned lines rely on; change both together.
float Measure(Font& font, const std::u32string& s, float k) {
    float w = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        w += font.GetGlyph(s[i]).advance * k;
        if (i + 1 < s.size())
            w += font.Kerning(s[i], s[i + 1]) * k;
    }
    return w;
}

} // namespace

Text::Layout Text::LayoutAt(Font& font, float size, float maxWidth) const {
    Layout layout;
    layout.fontSize = size;
    // Font metrics are given at BaseSize, so k scales them to the wanted size.
    float k = size / Font::BaseSize;
    layout.lineHeight = (font.Ascent() - font.Descent() + font.LineGap()) * k * _lineSpacing;
    std::u32string text = DecodeUtf8(_text);
    auto push = [&](std::u32string s) {
        float w = Measure(font, s, k);
        layout.lines.push_back({std::move(s), w});
    };
    size_t start = 0;
    // The `<=` lets an empty last paragraph through: "a\n" gives two lines and an empty string
    // gives one empty line.
    while (start <= text.size()) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos)
            end = text.size();
        std::u32string paragraph = text.substr(start, end - start);
        if (!_wrap || maxWidth <= 0) {
            push(paragraph);
        } else {
            std::u32string line;
            size_t i = 0;
            while (i < paragraph.size()) {
                size_t j = paragraph.find(U' ', i);
                if (j == std::u32string::npos)
                    j = paragraph.size();
                std::u32string word = paragraph.substr(i, j - i);
                std::u32string candidate = line;
                if (!candidate.empty())
                    candidate += U' ';
                candidate += word;
                // With a limit of 100, a line of 70 that would grow to 110 is pushed and the word
                // starts the next one. The check for an empty line keeps an overlong word whole
                // and avoids pushing a blank line before it.
                if (!line.empty() && Measure(font, candidate, k) > maxWidth) {
                    push(line);
                    line = word;
                } else {
                    line = candidate;
                }
                i = j + 1;
            }
            push(line);
        }
        start = end + 1;
    }
    return layout;
}

const Text::Layout& Text::ComputeLayout(Font& font) const {
    RectTransform* rt = GetRectTransform();
    Vec2 size = rt ? rt->GetRect().Size() : Vec2{0, 0};
    // Holds each input that affects line breaks or size. A new setting that does so must be added
    // here, or the old layout would be returned; alignment, colour and outline are left out
    // because they matter only when drawing.
    LayoutKey key{&font, _text, size, _fontSize, _lineSpacing, _minSize, _maxSize, _wrap, _bestFit};
    if (!(key == _cachedKey)) {
        _cachedLayout = Compute(font, size);
        _cachedKey = std::move(key);
    }
    return _cachedLayout;
}

Text::Layout Text::Compute(Font& font, Vec2 rectSize) const {
    if (!_bestFit)
        return LayoutAt(font, _fontSize, rectSize.x);
    // Tries the largest size first, so the first fit is the biggest in these steps. The 0.01 slack
    // absorbs rounding. The minimum size is used without a fit check, so text may still overflow
    // there.
    for (float size = _maxSize; size > _minSize; size -= 1) {
        Layout l = LayoutAt(font, size, rectSize.x);
        bool fits = l.lines.size() * l.lineHeight <= rectSize.y + 0.01f;
        for (const Line& line : l.lines)
            fits = fits && line.width <= rectSize.x + 0.01f;
        if (fits)
            return l;
    }
    return LayoutAt(font, _minSize, rectSize.x);
}

void Text::Populate(UiMeshBuilder& out, const GraphicContext& context) {
    Font* font = _font ? _font.get() : context.defaultFont;
    if (!font) {
        if (!_missingFontReported)
            log::Warning("Text {0}: no font to draw with", GetGameObject().Name());
        _missingFontReported = true;
        return;
    }
    RectTransform* rt = GetRectTransform();
    if (!rt || _text.empty())
        return;
    const scene::Transform& t = GetTransform();
    Vec3 lossy = t.LossyScale();
    float pixelScale = std::fabs(lossy.y);
    // Written as a negation so that a NaN scale is rejected along with zero; screenSize is a
    // divisor below.
    if (!(pixelScale > 0))
        return;
    Rect r = rt->GetRect();
    const Layout& layout = ComputeLayout(*font);
    float k = layout.fontSize / Font::BaseSize;

    int a = int(_alignment);
    // Relies on the enum running row by row, three to a row: value 5 gives column 2 and row 1, the
    // right end of the middle row.
    int column = a % 3, row = a / 3; // column 0 left .. 2 right; row 0 upper .. 2 lower
    float blockHeight = float(layout.lines.size()) * layout.lineHeight;
    float top = row == 0 ? r.YMax() : row == 1 ? r.Center().y + blockHeight * 0.5f : r.y + blockHeight;
    // centre the glyphs' ink box (ascent to descent) inside each line box
    float inkHeight = (font->Ascent() - font->Descent()) * k;
    // Distance from a line's top down to its baseline. With line height 50, ascent 30 and descent
    // -10, the ink is 40 high and the offset is 5 + 30 = 35.
    float baselineOffset = (layout.lineHeight - inkHeight) * 0.5f + font->Ascent() * k;

    render::UiVertex base;
    base.color = FinalColor(context);
    base.shape = float(render::UiShape::SdfText);
    float screenSize = layout.fontSize * pixelScale;
    float reach = Font::Padding * screenSize / Font::BaseSize; // widest outline the distances can give
    // The edge slope and outline width are in screen pixels, hence pixelScale. The outline is
    // capped at 90% of the reach, as the atlas holds no distances beyond its padding.
    base.params = {Font::OnEdge / 255.0f, Font::DistanceScale / 255.0f * Font::BaseSize / screenSize,
                   std::min(_outlineWidth * pixelScale, reach * 0.9f), 0};
    base.outline = {_outlineColor.r, _outlineColor.g, _outlineColor.b, _outlineColor.a * context.alpha};
    out.Use(&font->Atlas(), context.scissor);

    for (size_t li = 0; li < layout.lines.size(); ++li) {
        const Line& line = layout.lines[li];
        float baseline = top - float(li) * layout.lineHeight - baselineOffset;
        float x = column == 0 ? r.x : column == 1 ? r.Center().x - line.width * 0.5f : r.XMax() - line.width;
        for (size_t i = 0; i < line.chars.size(); ++i) {
            const Font::Glyph& g = font->GetGlyph(line.chars[i]);
            if (g.hasImage) {
                Vec2 lo{x + g.min.x * k, baseline + g.min.y * k}, hi{x + g.max.x * k, baseline + g.max.y * k};
                const Vec2 corners[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
                // Atlas v runs opposite to the layout's y, so the lower corners take uvMax.y and
                // the upper ones uvMin.y.
                const Vec2 uvs[4] = {{g.uvMin.x, g.uvMax.y}, g.uvMin, {g.uvMax.x, g.uvMin.y}, g.uvMax};
                uint32_t first = 0;
                for (int c = 0; c < 4; ++c) {
                    render::UiVertex v = base;
                    Vec3 world = t.TransformPoint({corners[c].x, corners[c].y, 0});
                    v.pos = {world.x, world.y};
                    v.uv = uvs[c];
                    uint32_t index = out.AddVertex(v);
                    if (c == 0)
                        first = index;
                }
                out.AddFan(first, 4);
            }
            // Runs for glyphs without an image too, so a space still moves the pen.
            x += g.advance * k;
            if (i + 1 < line.chars.size())
                x += font->Kerning(line.chars[i], line.chars[i + 1]) * k;
        }
    }
}

} // namespace engine::ui

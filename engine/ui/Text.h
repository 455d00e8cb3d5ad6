#pragma once
// A label drawn with a signed-distance font: crisp at any size, with an optional outline. Font size is in
// canvas units. Lines break at '\n' and, with wrapping on, between words that would pass the rectangle's
// width (a single word longer than the width overflows). Best fit shrinks the size (from the best-fit
// maximum down to its minimum, one unit at a time) until the text fits the rectangle.
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

class Text : public Graphic {
public:
    void SetText(std::string text) { _text = std::move(text); }
    const std::string& GetText() const { return _text; }
    void SetFont(std::shared_ptr<Font> font) { _font = std::move(font); }
    const std::shared_ptr<Font>& GetFont() const { return _font; }
    void SetFontSize(float size) { _fontSize = size > 0 ? size : 1; }
    float FontSize() const { return _fontSize; }
    void SetAlignment(TextAnchor a) { _alignment = a; }
    TextAnchor Alignment() const { return _alignment; }
    void SetWrap(bool wrap) { _wrap = wrap; }
    bool Wrap() const { return _wrap; }
    void SetLineSpacing(float spacing) { _lineSpacing = spacing > 0 ? spacing : 1; }
    void SetBestFit(bool on, float minSize = 10, float maxSize = 80);
    bool BestFit() const { return _bestFit; }
    // Outline width in canvas units (0 = none).
    void SetOutline(const Color& color, float width);

    // One laid-out line: its characters and its width in canvas units.
    struct Line {
        std::u32string chars;
        float width = 0;
    };
    struct Layout {
        float fontSize = 0; // after best fit
        float lineHeight = 0;
        std::vector<Line> lines;
    };
    // The layout inside the element's current rectangle with `font`.
    const Layout& ComputeLayout(Font& font) const;

    void Populate(UiMeshBuilder& out, const GraphicContext& context) override;

private:
    Layout LayoutAt(Font& font, float size, float maxWidth) const;
    Layout Compute(Font& font, Vec2 rectSize) const;

    // The last layout and what it was made from: texts rarely change, best fit tries many sizes.
    struct LayoutKey {
        const Font* font = nullptr;
        std::string text;
        Vec2 rectSize{-1, -1};
        float fontSize = 0, lineSpacing = 0, minSize = 0, maxSize = 0;
        bool wrap = false, bestFit = false;
        bool operator==(const LayoutKey&) const = default;
    };
    mutable LayoutKey _cachedKey;
    mutable Layout _cachedLayout;

    std::string _text;
    std::shared_ptr<Font> _font;
    float _fontSize = 40;
    TextAnchor _alignment = TextAnchor::MiddleCenter;
    bool _wrap = true;
    float _lineSpacing = 1;
    bool _bestFit = false;
    float _minSize = 10, _maxSize = 80;
    Color _outlineColor{0, 0, 0, 1};
    float _outlineWidth = 0;
    bool _missingFontReported = false;
};

} // namespace engine::ui

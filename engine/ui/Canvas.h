#pragma once
// A screen-space overlay canvas: the root of a UI tree. Its world positions are screen pixels with the
// origin at the lower-left corner; everything below it is measured in canvas units = pixels / s, with
// s = 2^lerp(log2(w / 1080), log2(h / 1920), 0.5) (the 1080 x 1920 reference, matching width and height
// half and half). The canvas also carries the safe area (the screen minus a phone's insets) and the
// display's dpi for touch-target checks. The UI system sets the screen size every layout pass.
#include "engine/ui/Rect.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class RectTransform;

class Canvas : public UiBehaviour {
public:
    Canvas() : UiBehaviour(Kind::Canvas) {}

    static constexpr float ReferenceWidth = 1080;
    static constexpr float ReferenceHeight = 1920;
    // 1 for a non-positive or non-finite size.
    static float ScaleFactorFor(float width, float height);

    // A size of 0 (a minimised window) keeps the last valid size.
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return _width; }
    int ScreenHeight() const { return _height; }
    float ScaleFactor() const { return ScaleFactorFor(float(_width), float(_height)); }

    // Insets from the screen edges in pixels (left, top, right, bottom); negative values read 0 and the
    // insets never make the safe area smaller than nothing.
    void SetSafeArea(float left, float top, float right, float bottom);
    Rect SafeAreaPixels() const;

    void SetDpi(float dpi) { _dpi = dpi > 0 ? dpi : 160.0f; }
    float Dpi() const { return _dpi; }

    // Canvases draw in ascending sorting order (ties in the order they were first enabled); higher ones
    // get pointers first.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // Places the root: its rectangle covers the screen, its scale is the scale factor.
    void Apply();
    RectTransform* GetRectTransform() const;

    void OnEnable() override; // joins the World's UiSystem (for good: it skips disabled canvases)

private:
    int _width = int(ReferenceWidth), _height = int(ReferenceHeight);
    float _insets[4] = {0, 0, 0, 0}; // left, top, right, bottom
    float _dpi = 160;
    int _sortingOrder = 0;
};

} // namespace engine::ui

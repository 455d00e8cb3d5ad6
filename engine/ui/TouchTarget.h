#pragma once
// Minimum touch-target size: 48 dp, where one dp is one pixel on a 160 dpi screen (so 48 dp is 0.3 inch,
// about 7.6 mm). The window backend reports the display's dpi; 160 is used when it is unknown.
namespace engine::ui {

class RectTransform;

class TouchTarget {
public:
    static constexpr float MinimumDp = 48;
    static constexpr float ReferenceDpi = 160;

    static float DpToPixels(float dp, float dpi);
    static float MinimumPixels(float dpi) { return DpToPixels(MinimumDp, dpi); }
    // True when both sides of the element's on-screen rectangle are at least 48 dp.
    static bool IsLargeEnough(const RectTransform& rect, float dpi);
};

} // namespace engine::ui

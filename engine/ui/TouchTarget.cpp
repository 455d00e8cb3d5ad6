/*
 * Scales dp to pixels and measures an element's world rectangle against the touch minimum.
 */
#include "engine/ui/TouchTarget.h"

#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine::ui {

float TouchTarget::DpToPixels(float dp, float dpi) {
    // The negated test also catches NaN; 48 dp at 320 dpi gives 96.
    if (!(dpi > 0) || !std::isfinite(dpi))
        dpi = ReferenceDpi;
    return dp * dpi / ReferenceDpi;
}

bool TouchTarget::IsLargeEnough(const RectTransform& rect, float dpi) {
    Rect r = rect.WorldRect();
    float min = MinimumPixels(dpi) - 0.01f; // rounding of layout arithmetic
    return r.width >= min && r.height >= min;
}

} // namespace engine::ui

#pragma once
// The visible part of an image with a fill amount, as a polygon that a fan from its first point covers.
//   Horizontal  from the left edge, width x amount
//   Vertical    from the bottom edge, height x amount
//   Radial360   clockwise from the top (12 o'clock) around the centre, amount x 360 degrees
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

#include <vector>

namespace engine::ui {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class FillGeometry {
public:
    // Empty for an amount of 0 (or less) or an empty rectangle; amount is clamped to 0..1.
    static std::vector<Vec2> Polygon(const Rect& rect, FillMethod method, float amount);
};

} // namespace engine::ui

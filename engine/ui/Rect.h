#pragma once
// An axis-aligned rectangle: position of its lower-left corner and its size.
#include "engine/core/Math.h"

#include <algorithm>

namespace engine::ui {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Inclusive of the edges; a rect with a negative size contains nothing.
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool Overlaps(const Rect& o) const {
        return x < o.XMax() && o.x < XMax() && y < o.YMax() && o.y < YMax();
    }
    static Rect MinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    Rect Intersect(const Rect& o) const {
        Vec2 lo{std::max(x, o.x), std::max(y, o.y)},
            hi{std::min(XMax(), o.XMax()), std::min(YMax(), o.YMax())};
        return MinMax(lo, {std::max(lo.x, hi.x), std::max(lo.y, hi.y)});
    }
    bool operator==(const Rect&) const = default;
};

} // namespace engine::ui

/*
 * Cuts a rectangle down to its filled part and returns the corner points in clockwise order. The
 * radial fill starts at the centre and takes its edge points from Boundary.
 */
#include "engine/ui/FillGeometry.h"

#include <cmath>

namespace engine::ui {

namespace {

// Where the ray from the centre at clockwise angle u (degrees from straight up) leaves the rectangle.
Vec2 Boundary(const Rect& r, float u) {
    Vec2 c = r.Center(), d{std::sin(u * math::Deg2Rad), std::cos(u * math::Deg2Rad)};
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // A ray parallel to an axis never meets the sides across that axis, so a huge distance leaves
    // the choice to the other pair.
    float tx = std::fabs(d.x) > 1e-7f ? hw / std::fabs(d.x) : 1e30f;
    float ty = std::fabs(d.y) > 1e-7f ? hh / std::fabs(d.y) : 1e30f;
    return c + d * std::min(tx, ty);
}

} // namespace

std::vector<Vec2> FillGeometry::Polygon(const Rect& r, FillMethod method, float amount) {
    if (!(r.width > 0) || !(r.height > 0))
        return {};
    amount = method == FillMethod::None ? 1.0f : math::Clamp01(std::isfinite(amount) ? amount : 0.0f);
    if (amount <= 0)
        return {};
    switch (method) {
    case FillMethod::Horizontal: {
        float x1 = r.x + r.width * amount;
        return {{r.x, r.y}, {r.x, r.YMax()}, {x1, r.YMax()}, {x1, r.y}};
    }
    case FillMethod::Vertical: {
        float y1 = r.y + r.height * amount;
        return {{r.x, r.y}, {r.x, y1}, {r.XMax(), y1}, {r.XMax(), r.y}};
    }
    case FillMethod::Radial360: {
        float end = amount * 360.0f;
        float corner = std::atan2(r.width, r.height) * math::Rad2Deg; // angle of the upper-right corner
        const float corners[4] = {corner, 180 - corner, 180 + corner, 360 - corner};
        // Half of a square ends at 180 degrees: centre, top, the corners at 45 and 135, then the
        // bottom. The strict comparison keeps a corner that equals the end from being added twice.
        std::vector<Vec2> poly{r.Center(), Boundary(r, 0)};
        for (float u : corners)
            if (u < end)
                poly.push_back(Boundary(r, u));
        poly.push_back(Boundary(r, end));
        return poly;
    }
    case FillMethod::None:
    default:
        return {{r.x, r.y}, {r.x, r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.y}};
    }
}

} // namespace engine::ui

/*
 * Grows, tests and transforms axis-aligned boxes; growing goes through the corners, then back to
 * centre and half-size.
 */
#include "engine/render/Bounds.h"

#include <cmath>

namespace engine::render {

bool Bounds::Contains(const Vec3& p) const {
    Vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

// A default box is a point at the origin, so growing one keeps the origin inside.
void Bounds::Encapsulate(const Vec3& p) {
    *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p));
}

void Bounds::Encapsulate(const Bounds& b) {
    *this = FromMinMax(glm::min(Min(), b.Min()), glm::max(Max(), b.Max()));
}

Bounds Bounds::Transformed(const Mat4& m) const {
    // Arvo's method: the new half-size is |M3| * extents
    Vec3 c = Vec3(m * Vec4(center, 1.0f));
    // Absolute values stop negative terms cancelling: a quarter turn about z makes extents (2, 1,
    // 0) into (1, 2, 0).
    Vec3 e{0.0f};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            e[row] += std::fabs(m[col][row]) * extents[col];
    return {c, e};
}

} // namespace engine::render

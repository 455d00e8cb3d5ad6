#pragma once
// Axis-aligned box given by its centre and half-size, as meshes and renderers report it.
#include "engine/core/Math.h"

namespace engine::render {

struct Bounds {
    Vec3 center{0.0f};
    Vec3 extents{0.0f}; // half the size on each axis

    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.0f; }

    static Bounds FromMinMax(const Vec3& min, const Vec3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    bool Contains(const Vec3& p) const;
    void Encapsulate(const Vec3& p);
    void Encapsulate(const Bounds& b);
    // The axis-aligned box around this box after the transform `m` (world = m * local).
    Bounds Transformed(const Mat4& m) const;
};

} // namespace engine::render

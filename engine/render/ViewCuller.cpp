/*
 * Culls by bounding sphere: the constructor turns the view-projection matrix into six
 * inward-facing planes for InView, while CastsIntoShadowMap compares horizontal distance from the
 * shadow focus and ignores height.
 */
#include "engine/render/ViewCuller.h"

#include <cmath>

namespace engine::render {

ViewCuller::ViewCuller(const Mat4& m, const Vec3& shadowFocus, float shadowReach)
    : _focus(shadowFocus), _reach(shadowReach) {
    // rows of the matrix (glm is column-major: m[col][row])
    auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    _planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (Vec4& p : _planes) {
        // Unit normals make the plane test a distance in world units, comparable with the radius:
        // at -3 a sphere of radius 2 is out, one of radius 5 stays.
        float len = glm::length(Vec3(p));
        if (len > 0)
            p /= len;
    }
}

bool ViewCuller::InView(const Bounds& b) const {
    float radius = glm::length(b.extents);
    for (const Vec4& p : _planes)
        if (glm::dot(Vec3(p), b.center) + p.w < -radius)
            return false;
    return true;
}

bool ViewCuller::CastsIntoShadowMap(const Bounds& b) const {
    if (_reach <= 0)
        return false;
    float radius = glm::length(b.extents);
    Vec2 d{b.center.x - _focus.x, b.center.z - _focus.z};
    return glm::length(d) <= _reach + radius;
}

} // namespace engine::render

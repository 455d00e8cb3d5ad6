#pragma once
// Decides which renderers can show up in a frame: inside the camera's view, or close enough to the
// shadow map's centre to cast a shadow into it. Bounding spheres against the six frustum planes
// (planes taken from the view-projection matrix), so a few thousand tiles cost microseconds.
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

#include <array>

namespace engine::render {

class ViewCuller {
public:
    // `shadowFocus` and `shadowReach`: the centre and the horizontal radius of the shadow map's area;
    // reach 0 keeps nothing for shadows.
    ViewCuller(const Mat4& viewProj, const Vec3& shadowFocus, float shadowReach);

    bool InView(const Bounds& worldBounds) const;
    bool CastsIntoShadowMap(const Bounds& worldBounds) const;
    bool Keep(const Bounds& b) const { return InView(b) || CastsIntoShadowMap(b); }

private:
    std::array<Vec4, 6> _planes{}; // normal xyz (unit), w: inside when dot(n, p) + w >= 0
    Vec3 _focus;
    float _reach;
};

} // namespace engine::render

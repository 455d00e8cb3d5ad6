/*
 * Builds the prism's corners as top and bottom pairs, one pair per 60-degree step.
 */
#include "engine/physics/HexPrism.h"

#include <cmath>

namespace engine::physics {

std::vector<Vec3> HexPrismPoints(float circumradius, float height, float top) {
    std::vector<Vec3> points;
    points.reserve(12);
    for (int k = 0; k < 6; ++k) {
        // k = 0 gives 30 degrees, so x is 0.866 and z 0.5 of the circumradius.
        float a = (30.0f + 60.0f * k) * math::Deg2Rad;
        float x = circumradius * std::cos(a), z = circumradius * std::sin(a);
        points.push_back({x, top, z});
        points.push_back({x, top - height, z});
    }
    return points;
}

} // namespace engine::physics

#pragma once
// The arena tile's shape: a hexagonal prism standing on the XZ plane, for ConvexHullCollider and meshes.
#include "engine/core/Math.h"

#include <vector>

namespace engine::physics {

// 12 corner points of a prism with the given circumradius (centre to corner) and height, its top face at
// y = top. Corners at 30 + 60k degrees from +X toward +Z: corners point along +-Z, flat sides face +-X.
std::vector<Vec3> HexPrismPoints(float circumradius, float height, float top = 0.0f);

} // namespace engine::physics

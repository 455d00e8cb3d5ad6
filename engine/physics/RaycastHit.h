#pragma once
#include "engine/core/Math.h"

namespace engine::physics {

class Collider;
class Rigidbody;

// Whether a query reports trigger colliders. Queries hit triggers unless told otherwise.
enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
    Vec3 point{0}; // on the hit collider's surface
    Vec3 normal{0, 1, 0};
    float distance = 0; // along the ray; for sphere casts, how far the sphere's centre travelled
    Collider* collider = nullptr;
    Rigidbody* Body() const;
};

} // namespace engine::physics

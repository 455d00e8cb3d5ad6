/*
 * Builds a Bullet sphere and a matching query target from one radius, sized alike so contacts and
 * queries agree.
 */
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {
// Absolute values keep mirrored scales positive: radius 0.5 at scale (1, -3, 2) gives 1.5.
float ScaledRadius(float radius, const Vec3& s) {
    return radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}
} // namespace

void SphereCollider::SetRadius(float radius) {
    _radius = std::max(radius, 0.0f);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vec3& scale) {
    // The floor keeps a zero radius or scale from yielding an empty sphere; CreateTarget must use
    // the same one.
    return std::make_unique<btSphereShape>(std::max(ScaledRadius(_radius, scale), 1e-4f));
}

std::optional<SweepTarget> SphereCollider::CreateTarget(const Vec3& scale) const {
    return SweepTarget::Sphere(Vec3(0), std::max(ScaledRadius(_radius, scale), 1e-4f));
}

} // namespace engine::physics

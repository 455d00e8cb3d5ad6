/*
 * Scales the capsule's radius and height once in a shared helper, so that the Bullet shape and the
 * sweep target come out with the same dimensions.
 */
#include "engine/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {
struct Dims {
    float radius, halfSegment;
};
// Height follows the scale along the axis, radius the larger of the other two. Radius 0.5, height
// 2, axis y and scale (1, 3, 2) give radius 1, height 6 and half segment 2.
Dims Scaled(float radius, float height, int axis, const Vec3& s) {
    Vec3 a = glm::abs(s);
    float along = axis == 0 ? a.x : axis == 2 ? a.z : a.y;
    float across = axis == 0 ? std::max(a.y, a.z) : axis == 2 ? std::max(a.x, a.y) : std::max(a.x, a.z);
    float r = std::max(radius * across, 1e-4f);
    // A height below two radii is raised to them, leaving a zero segment, which is a sphere.
    float h = std::max(height * along, 2 * r);
    return {r, (h - 2 * r) * 0.5f};
}
} // namespace

void CapsuleCollider::SetRadius(float radius) {
    _radius = std::max(radius, 0.0f);
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float height) {
    _height = std::max(height, 0.0f);
    ShapeChanged();
}
void CapsuleCollider::SetDirection(int axis) {
    _direction = std::clamp(axis, 0, 2);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vec3& scale) {
    Dims d = Scaled(_radius, _height, _direction, scale);
    // Bullet's capsule height is the distance between the cap centres, without the caps.
    if (_direction == 0)
        return std::make_unique<btCapsuleShapeX>(d.radius, 2 * d.halfSegment);
    if (_direction == 2)
        return std::make_unique<btCapsuleShapeZ>(d.radius, 2 * d.halfSegment);
    return std::make_unique<btCapsuleShape>(d.radius, 2 * d.halfSegment);
}

std::optional<SweepTarget> CapsuleCollider::CreateTarget(const Vec3& scale) const {
    Dims d = Scaled(_radius, _height, _direction, scale);
    // The comparisons convert to 0 or 1, giving the axis's unit vector.
    Vec3 axis(_direction == 0, _direction == 1, _direction == 2);
    return SweepTarget::Capsule(-axis * d.halfSegment, axis * d.halfSegment, d.radius);
}

} // namespace engine::physics

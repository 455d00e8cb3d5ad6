#include "engine/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {
Vec3 HalfExtents(const Vec3& size, const Vec3& s) {
    return glm::max(glm::abs(size * s) * 0.5f, Vec3(1e-4f));
}
} // namespace

void BoxCollider::SetSize(const Vec3& size) {
    _size = glm::max(size, Vec3(0));
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vec3& scale) {
    Vec3 h = HalfExtents(_size, scale);
    auto box = std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
    // Bullet rounds a box by its margin inside the given extents; keep the margin below the smallest half
    box->setMargin(std::min<float>(box->getMargin(), std::min({h.x, h.y, h.z}) * 0.5f));
    return box;
}

std::optional<SweepTarget> BoxCollider::CreateTarget(const Vec3& scale) const {
    Vec3 h = HalfExtents(_size, scale);
    float margin = std::min(0.04f, std::min({h.x, h.y, h.z}) * 0.5f);
    return SweepTarget::Box(Vec3(0), h - Vec3(margin), margin);
}

} // namespace engine::physics

/*
 * Turns a point list into a Bullet hull for simulation and a matching SweepTarget for queries.
 * Both scale each point but leave the margin unscaled, and they must be changed together, or
 * queries would see a different surface than contacts.
 */
#include "engine/physics/ConvexHullCollider.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>

namespace engine::physics {

void ConvexHullCollider::SetPoints(std::vector<Vec3> points) {
    _points = std::move(points);
    ShapeChanged();
}

void ConvexHullCollider::SetMargin(float margin) {
    _margin = std::max(margin, 0.0f);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> ConvexHullCollider::CreateShape(const Vec3& scale) {
    // Fewer than four points cannot enclose a volume, so a small sphere stands in; a margin of 0
    // gives radius 0.001.
    if (_points.size() < 4) {
        log::Error("ConvexHullCollider on {0} needs at least 4 points, has {1}", GetGameObject().Name(),
                   int(_points.size()));
        return std::make_unique<btSphereShape>(std::max(_margin, 1e-3f));
    }
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false skips a bounds update per point; recalcLocalAabb then does it once.
    for (const Vec3& p : _points)
        hull->addPoint(btVector3(p.x * scale.x, p.y * scale.y, p.z * scale.z), false);
    hull->recalcLocalAabb();
    hull->setMargin(_margin);
    return hull;
}

std::optional<SweepTarget> ConvexHullCollider::CreateTarget(const Vec3& scale) const {
    if (_points.size() < 4)
        return SweepTarget::Sphere(Vec3(0), std::max(_margin, 1e-3f));
    std::vector<Vec3> scaled;
    scaled.reserve(_points.size());
    for (const Vec3& p : _points)
        scaled.push_back(p * scale);
    return SweepTarget::Hull(scaled, _margin);
}

} // namespace engine::physics

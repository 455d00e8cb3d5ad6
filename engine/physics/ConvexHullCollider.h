#pragma once
// A convex hull of points in the object's local frame (the hex tile prism of the arena is one; see
// HexPrism). Bullet rounds the hull by its collision margin; queries see the same rounded surface.
#include "engine/physics/Collider.h"

#include <vector>

namespace engine::physics {

class ConvexHullCollider : public Collider {
public:
    const std::vector<Vec3>& Points() const { return _points; }
    void SetPoints(std::vector<Vec3> points);
    float Margin() const { return _margin; }
    void SetMargin(float margin);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) override;
    std::optional<SweepTarget> CreateTarget(const Vec3& scale) const override;

private:
    std::vector<Vec3> _points;
    float _margin = 0.04f; // Bullet's default
};

} // namespace engine::physics

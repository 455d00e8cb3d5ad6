#pragma once
// A sphere of `radius` (scaled by the largest axis of the object's scale).
#include "engine/physics/Collider.h"

namespace engine::physics {

class SphereCollider : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) override;
    std::optional<SweepTarget> CreateTarget(const Vec3& scale) const override;

private:
    float _radius = 0.5f;
};

} // namespace engine::physics

#pragma once
// A capsule along a local axis: `height` is the full length, caps included.
#include "engine/physics/Collider.h"

namespace engine::physics {

class CapsuleCollider : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; } // full height, caps included
    void SetHeight(float height);
    int Direction() const { return _direction; } // 0: X, 1: Y, 2: Z
    void SetDirection(int axis);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) override;
    std::optional<SweepTarget> CreateTarget(const Vec3& scale) const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

} // namespace engine::physics

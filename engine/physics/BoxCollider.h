#pragma once
// A box of full edge lengths `size` in the object's local axes.
#include "engine/physics/Collider.h"

namespace engine::physics {

class BoxCollider : public Collider {
public:
    Vec3 Size() const { return _size; }
    void SetSize(const Vec3& size);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) override;
    std::optional<SweepTarget> CreateTarget(const Vec3& scale) const override;

private:
    Vec3 _size{1, 1, 1};
};

} // namespace engine::physics

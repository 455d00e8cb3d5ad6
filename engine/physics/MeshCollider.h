#pragma once
// A static triangle mesh (arena walls, decor). Only for colliders without a body or on kinematic bodies:
// Bullet does not simulate dynamic triangle meshes. Queries against it go through Bullet's own tests.
#include "engine/physics/Collider.h"

#include <cstdint>
#include <vector>

class btTriangleIndexVertexArray;

namespace engine::physics {

class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    // Triangles as index triples into `vertices`, local frame. Out-of-range indices are dropped.
    void SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices);
    const std::vector<Vec3>& Vertices() const { return _vertices; }
    const std::vector<uint32_t>& Indices() const { return _indices; }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) override;
    std::optional<SweepTarget> CreateTarget(const Vec3& scale) const override { return std::nullopt; }

private:
    std::vector<Vec3> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<float> _scaled;
    std::vector<int> _bulletIndices;
    std::unique_ptr<btTriangleIndexVertexArray> _mesh;
};

} // namespace engine::physics

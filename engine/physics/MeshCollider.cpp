/*
 * Filters a triangle list and hands Bullet a scaled copy of it. SetMesh stores only triangles with
 * valid indices, then ShapeChanged has a registered collider rebuilt through CreateShape, which
 * fills the member buffers that the Bullet mesh reads from.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

namespace engine::physics {

MeshCollider::MeshCollider() = default;
// Defined here because the unique_ptr member needs the complete btTriangleIndexVertexArray, which
// the header only forward-declares.
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
    _vertices = std::move(vertices);
    _indices.clear();
    size_t dropped = 0;
    // Leftover indices that form no full triple are skipped uncounted: with 7 indices the loop
    // stops after i = 3.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] < _vertices.size() && indices[i + 1] < _vertices.size() &&
            indices[i + 2] < _vertices.size())
            _indices.insert(_indices.end(), {indices[i], indices[i + 1], indices[i + 2]});
        else
            ++dropped;
    }
    if (dropped)
        log::Warning("MeshCollider: dropped {0} triangles with indices out of range", int(dropped));
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vec3& scale) {
    if (_indices.empty())
        return std::make_unique<btEmptyShape>();
    _scaled.clear();
    for (const Vec3& v : _vertices)
        _scaled.insert(_scaled.end(), {v.x * scale.x, v.y * scale.y, v.z * scale.z});
    _bulletIndices.assign(_indices.begin(), _indices.end());
    // Bullet keeps these pointers instead of copying the data, so the buffers and _mesh must
    // outlive the shape's use.
    _mesh = std::make_unique<btTriangleIndexVertexArray>(int(_indices.size() / 3), _bulletIndices.data(),
                                                         int(3 * sizeof(int)), int(_vertices.size()),
                                                         _scaled.data(), int(3 * sizeof(float)));
    return std::make_unique<btBvhTriangleMeshShape>(_mesh.get(), true);
}

} // namespace engine::physics

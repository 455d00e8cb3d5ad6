#pragma once
// Triangle mesh kept in CPU memory. The GL backend uploads it on first use and again when `Version()`
// changes; the null backend never uploads but bounds and vertex data still answer.
//
// Vertex colours are display (sRGB) values that multiply the material colour: a car merged from parts
// keeps each part's colour in one mesh, and the hex tile darkens its bevel through them.
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::render {

class Mesh {
public:
    Mesh();
    // A copy is a new mesh with its own id (the backend keys its buffers and instancing batches by id).
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    Mesh(Mesh&&) noexcept = default;
    Mesh& operator=(Mesh&&) noexcept = default;

    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Color> colors;
    // Triangles wound so that cross(b - a, c - a) points out of the front face (clockwise seen from the
    // front in our left-handed world; the GL backend sets its front-face rule to match).
    std::vector<uint32_t> indices;
    // A lighter stand-in drawn in the shadow pass in place of this mesh (same outline seen from the
    // light, no bevels: shadow depth needs no detail); nullptr draws the mesh itself. Copies share it;
    // whoever reshapes a mesh that has one reshapes or clears it too.
    std::shared_ptr<const Mesh> shadowCaster;

    uint64_t Id() const { return _id; }
    uint32_t Version() const { return _version; }
    size_t VertexCount() const { return positions.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }
    const Bounds& GetBounds() const { return _bounds; }

    // Call after changing the data: fills missing normals/uvs/colours, drops out-of-range indices,
    // recomputes the bounds and bumps the version.
    void Apply();
    void RecalculateBounds();
    // Appends `other` moved by `transform`, its vertex colours multiplied by `tint`.
    void Append(const Mesh& other, const Mat4& transform = Mat4(1.0f), const Color& tint = Color::White());

private:
    uint64_t _id;
    uint32_t _version = 0;
    Bounds _bounds;
};

using MeshPtr = std::shared_ptr<Mesh>;

} // namespace engine::render

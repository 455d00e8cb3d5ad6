/*
 * Keeps a mesh's vertex arrays, indices, bounds and version consistent. The arrays are public and
 * edited freely; Apply then evens out their lengths, filters the triangles, refreshes the bounds
 * and bumps the version that signals new contents. Append ends with Apply itself, while copying
 * takes the bounds over as they are.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

#include <atomic>

namespace engine::render {

namespace {
// Atomic, so meshes built on different threads still draw distinct ids.
std::atomic<uint64_t> g_nextMeshId{1};
}

Mesh::Mesh() : _id(g_nextMeshId++) {}

Mesh::Mesh(const Mesh& o)
    : name(o.name), positions(o.positions), normals(o.normals), uvs(o.uvs), colors(o.colors),
      indices(o.indices), shadowCaster(o.shadowCaster), _id(g_nextMeshId++), _version(o._version),
      _bounds(o._bounds) {}

Mesh& Mesh::operator=(const Mesh& o) {
    if (this != &o) {
        name = o.name;
        positions = o.positions;
        normals = o.normals;
        uvs = o.uvs;
        colors = o.colors;
        indices = o.indices;
        shadowCaster = o.shadowCaster;
        _bounds = o._bounds;
        ++_version; // same id, new contents: the backend re-uploads
    }
    return *this;
}

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        _bounds = {};
        return;
    }
    Vec3 lo = positions[0], hi = positions[0];
    for (const Vec3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    _bounds = Bounds::FromMinMax(lo, hi);
}

// Positions set the vertex count: shorter attribute arrays are padded with defaults and longer
// ones cut.
void Mesh::Apply() {
    size_t n = positions.size();
    normals.resize(n, Vec3(0, 1, 0));
    uvs.resize(n, Vec2(0.0f));
    colors.resize(n, Color::White());
    size_t bad = 0;
    std::vector<uint32_t> kept;
    kept.reserve(indices.size());
    // Writing t + 2 < size avoids the unsigned wrap that size - 2 would give on an empty list. Of
    // 7 indices, two triangles are examined and the last index is dropped, which also triggers the
    // warning with a count of 0.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        if (indices[t] < n && indices[t + 1] < n && indices[t + 2] < n) {
            kept.insert(kept.end(), {indices[t], indices[t + 1], indices[t + 2]});
        } else {
            ++bad;
        }
    }
    if (bad > 0 || indices.size() % 3 != 0)
        log::Warning("Mesh {0}: dropped {1} triangles with vertex indices out of range", name, bad);
    indices = std::move(kept);
    RecalculateBounds();
    ++_version;
}

// Attributes are pushed one per new vertex, so this mesh's own arrays must already match its
// positions in length, as they do after Apply.
void Mesh::Append(const Mesh& other, const Mat4& transform, const Color& tint) {
    uint32_t base = uint32_t(positions.size());
    // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
    // turns (1, 1, 0) into (0.5, 1, 0) before normalizing. The transform must be invertible.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(Vec3(transform * Vec4(other.positions[i], 1.0f)));
        Vec3 nrm = i < other.normals.size() ? other.normals[i] : Vec3(0, 1, 0);
        normals.push_back(math::Normalize(normalMatrix * nrm));
        uvs.push_back(i < other.uvs.size() ? other.uvs[i] : Vec2(0.0f));
        Color c = i < other.colors.size() ? other.colors[i] : Color::White();
        colors.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
    }
    // a mirroring transform flips the winding; keep triangles facing outwards
    bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
    for (size_t t = 0; t + 2 < other.indices.size(); t += 3) {
        uint32_t a = other.indices[t], b = other.indices[t + 1], c = other.indices[t + 2];
        if (mirrored)
            std::swap(b, c);
        // With 4 vertices already present, index 2 of `other` becomes 6. An index beyond the
        // vertices of `other` lands past the new end, and Apply drops its triangle.
        indices.insert(indices.end(), {base + a, base + b, base + c});
    }
    Apply();
}

} // namespace engine::render

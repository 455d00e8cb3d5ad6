#pragma once
// Procedural meshes. Every builder centres its shape on the origin (bounds centre 0) with +Y up, so a
// renderer's object position is the shape's middle. Rounded shapes get smooth normals; flat faces get
// one normal per face (the hex tile reads as faceted, with a darker bevel ring around its top).
#include "engine/render/Mesh.h"

#include <vector>

namespace engine::render {

struct MeshPart {
    const Mesh* mesh = nullptr;
    Mat4 transform{1.0f};
    Color tint = Color::White();
};

class MeshBuilder {
public:
    // Hexagonal prism; `radius` from the centre to a corner, corners at 30 + 60k degrees in the XZ plane
    // (a corner points along +Z). `bevel` is the width of the slanted rim around the top face (0 = none).
    static MeshPtr HexPrism(float radius, float height, float bevel = 0.06f);
    static MeshPtr Box(const Vec3& size);
    // Box whose edges and corners are rounded with `radius` (clamped to half the smallest side).
    static MeshPtr RoundedBox(const Vec3& size, float radius, int segments = 4);
    // Axis along Y.
    static MeshPtr Cylinder(float radius, float height, int segments = 24);
    static MeshPtr Sphere(float radius, int segments = 24);
    // Base at -height/2, apex at +height/2.
    static MeshPtr Cone(float radius, float height, int segments = 24);
    // Horizontal plane at y = 0 facing +Y, `subdivisions` quads along each side.
    static MeshPtr Plane(float width, float depth, int subdivisions = 1);

    // One mesh out of several parts (e.g. a low-poly car: a body box, a cabin, four wheel cylinders),
    // each moved by its transform and tinted; one mesh draws in one call.
    static MeshPtr Merge(const std::vector<MeshPart>& parts);
    // A wheel: a cylinder lying along X (the axle), ready to spin about X.
    static MeshPtr Wheel(float radius, float width, int segments = 20);
};

} // namespace engine::render

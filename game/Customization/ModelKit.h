#pragma once
// A small builder for the catalogue's procedural low-poly models: parts (shapes moved, turned, scaled and
// tinted) collected into three meshes, the painted shell (tinted per car through its renderer), the
// fixed-colour details, and the unlit glowing parts of the special finishes.
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/MeshBuilder.h"

#include <vector>

namespace game::Customization {

struct ModelKit {
    std::vector<engine::render::MeshPtr> keep; // the shapes the parts refer to until Merge
    std::vector<engine::render::MeshPart> paint, details, glow;

    static engine::Mat4 At(const engine::Vec3& p, const engine::Vec3& euler = engine::Vec3(0),
                           const engine::Vec3& scale = engine::Vec3(1)) {
        return engine::math::TRS(p, engine::math::Euler(euler), scale);
    }
    const engine::render::Mesh* Keep(engine::render::MeshPtr mesh) {
        keep.push_back(std::move(mesh));
        return keep.back().get();
    }
    // Shapes, each centred on the origin.
    const engine::render::Mesh* Box(const engine::Vec3& size) {
        return Keep(engine::render::MeshBuilder::Box(size));
    }
    const engine::render::Mesh* Round(const engine::Vec3& size, float radius, int segments = 2) {
        return Keep(engine::render::MeshBuilder::RoundedBox(size, radius, segments));
    }
    const engine::render::Mesh* Cylinder(float radius, float height, int segments = 12) {
        return Keep(engine::render::MeshBuilder::Cylinder(radius, height, segments));
    }
    const engine::render::Mesh* Sphere(float radius, int segments = 12) {
        return Keep(engine::render::MeshBuilder::Sphere(radius, segments));
    }
    const engine::render::Mesh* Cone(float radius, float height, int segments = 12) {
        return Keep(engine::render::MeshBuilder::Cone(radius, height, segments));
    }
    const engine::render::Mesh* Wheel(float radius, float width, int segments = 16) {
        return Keep(engine::render::MeshBuilder::Wheel(radius, width, segments));
    }

    void Paint(const engine::render::Mesh* m, const engine::Vec3& p,
               const engine::Vec3& euler = engine::Vec3(0), const engine::Vec3& scale = engine::Vec3(1),
               const engine::Color& tint = engine::Color::White()) {
        paint.push_back({m, At(p, euler, scale), tint});
    }
    void Detail(const engine::render::Mesh* m, const engine::Vec3& p, const engine::Color& c,
                const engine::Vec3& euler = engine::Vec3(0), const engine::Vec3& scale = engine::Vec3(1)) {
        details.push_back({m, At(p, euler, scale), c});
    }
    void Glow(const engine::render::Mesh* m, const engine::Vec3& p, const engine::Color& c,
              const engine::Vec3& euler = engine::Vec3(0), const engine::Vec3& scale = engine::Vec3(1)) {
        glow.push_back({m, At(p, euler, scale), c});
    }
    // Left and right copies of a detail at x = +-x.
    void DetailPair(const engine::render::Mesh* m, float x, float y, float z, const engine::Color& c,
                    const engine::Vec3& euler = engine::Vec3(0)) {
        Detail(m, {-x, y, z}, c, euler);
        Detail(m, {x, y, z}, c, euler);
    }
};

} // namespace game::Customization

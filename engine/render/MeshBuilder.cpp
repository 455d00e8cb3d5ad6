/*
 * Builds triangle meshes for simple solids and joins meshes into one. Each shape is filled through
 * a Writer on a fresh mesh and handed to Finish as the last step; Cylinder and Cone share Lathe,
 * and Wheel is a turned Cylinder passed through Merge. Counts and sizes that end up as divisors
 * are clamped before use. Triangles share a vertex only where position, normal and uv all agree,
 * so hard edges and texture seams repeat positions.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace {

// Collects vertices and triangles; triangles are wound so that their front faces `outward`.
struct Writer {
    // Borrowed, not owned: the mesh must outlive the Writer.
    Mesh& m;

    // Appends to all four arrays at once, so that one index addresses position, normal, uv and
    // colour alike. Returns the index of the new vertex.
    uint32_t Vertex(const Vec3& p, const Vec3& n, const Vec2& uv = Vec2(0.0f),
                    const Color& c = Color::White()) {
        m.positions.push_back(p);
        m.normals.push_back(n);
        m.uvs.push_back(uv);
        m.colors.push_back(c);
        return uint32_t(m.positions.size() - 1);
    }
    // The cross product of two edges tells which way a, b, c face; if that is against `outward`,
    // swapping b and c turns the triangle round. Callers can therefore pass corners in either
    // order, but all three vertices must already be in the mesh.
    void Triangle(uint32_t a, uint32_t b, uint32_t c, const Vec3& outward) {
        Vec3 n = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        if (glm::dot(n, outward) < 0)
            std::swap(b, c);
        m.indices.insert(m.indices.end(), {a, b, c});
    }
    // Flat-shaded polygon (convex, given in order) with one normal.
    void FlatQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& col) {
        Vec3 n = math::Normalize(glm::cross(b - a, c - a));
        // If a, b and c lie on one line their cross product is zero, so the other half of the quad
        // supplies the normal.
        if (glm::length(n) == 0)
            n = math::Normalize(glm::cross(c - a, d - a));
        uint32_t i0 = Vertex(a, n, {0, 0}, col), i1 = Vertex(b, n, {1, 0}, col),
                 i2 = Vertex(c, n, {1, 1}, col), i3 = Vertex(d, n, {0, 1}, col);
        // The normal comes from the corner order itself, so Triangle cannot correct a reversed
        // quad here: callers must pass the corners in the order whose cross product points out of
        // the solid.
        Triangle(i0, i1, i2, n);
        Triangle(i0, i2, i3, n);
    }
};

// Apply must come after the last vertex and index, so builders call this only when the geometry is
// complete.
MeshPtr Finish(MeshPtr m, const char* name) {
    m->name = name;
    m->Apply();
    return m;
}

// k wraps at 6, so Corner(r, 6, y) equals Corner(r, 0, y) exactly and the last side closes on the
// first. k = 1 gives 90 degrees, the corner on +Z.
Vec3 Corner(float radius, int k, float y) {
    float a = (30.0f + 60.0f * float(k % 6)) * math::Deg2Rad;
    return {radius * std::cos(a), y, radius * std::sin(a)};
}

} // namespace

MeshPtr MeshBuilder::HexPrism(float radius, float height, float bevel) {
    auto m = std::make_shared<Mesh>();
    Writer w{*m};
    radius = std::max(radius, 0.001f);
    height = std::max(height, 0.001f);
    // Half the radius keeps the top face from shrinking to a point, and half the height keeps the
    // rim at or above the middle. Radius 1, height 0.2 and bevel 0.5 give a bevel of 0.1 and a rim
    // at y = 0.
    bevel = std::clamp(bevel, 0.0f, std::min(radius * 0.5f, height * 0.5f));
    float top = height * 0.5f, bottom = -height * 0.5f;
    float rim = top - bevel;
    const Color topColor = Color::White();
    const Color bevelColor{0.78f, 0.78f, 0.8f, 1};
    const Color sideColor{0.7f, 0.7f, 0.72f, 1};
    // top face
    uint32_t centre = w.Vertex({0, top, 0}, math::Up, {0.5f, 0.5f}, topColor);
    std::vector<uint32_t> ring;
    for (int k = 0; k < 6; ++k) {
        // The ring is pulled in by the bevel while its uv still divides by the full radius, so the
        // texture keeps its scale whatever the bevel. With radius 1 and bevel 0.1, corner 1 lies
        // at z = 0.9 and gets v = 0.95.
        Vec3 p = Corner(radius - bevel, k, top);
        ring.push_back(
            w.Vertex(p, math::Up, {0.5f + p.x / (2 * radius), 0.5f + p.z / (2 * radius)}, topColor));
    }
    for (int k = 0; k < 6; ++k)
        w.Triangle(centre, ring[k], ring[(k + 1) % 6], math::Up);
    for (int k = 0; k < 6; ++k) {
        if (bevel > 0)
            w.FlatQuad(Corner(radius - bevel, k, top), Corner(radius - bevel, k + 1, top),
                       Corner(radius, k + 1, rim), Corner(radius, k, rim), bevelColor);
        w.FlatQuad(Corner(radius, k, rim), Corner(radius, k + 1, rim), Corner(radius, k + 1, bottom),
                   Corner(radius, k, bottom), sideColor);
    }
    // bottom face
    uint32_t bottomCentre = w.Vertex({0, bottom, 0}, math::Down, {0.5f, 0.5f}, sideColor);
    // The bottom needs its own ring: its normals point down, so no vertex of the sides can be
    // reused.
    ring.clear();
    for (int k = 0; k < 6; ++k)
        ring.push_back(w.Vertex(Corner(radius, k, bottom), math::Down, {0, 0}, sideColor));
    for (int k = 0; k < 6; ++k)
        w.Triangle(bottomCentre, ring[k], ring[(k + 1) % 6], math::Down);
    // The inner call passes bevel 0, so it skips this branch and the recursion ends after one
    // level.
    if (bevel > 0) // the shadow pass draws the plain prism: two thirds of the triangles, the same outline
        m->shadowCaster = HexPrism(radius, height, 0.0f);
    return Finish(m, "HexPrism");
}

MeshPtr MeshBuilder::Box(const Vec3& size) {
    auto m = std::make_shared<Mesh>();
    Writer w{*m};
    // Negative sizes become 0, which leaves a flattened box rather than one turned inside out.
    Vec3 h = glm::max(size, Vec3(0.0f)) * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float s : {-1.0f, 1.0f}) {
            // The two other axes in cyclic order; for axis 1 (Y) they are 2 (Z) and 0 (X).
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            auto corner = [&](float a, float b) {
                Vec3 p{0.0f};
                p[axis] = s * h[axis];
                p[u] = a * h[u];
                p[v] = b * h[v];
                return p;
            };
            Vec3 n{0.0f};
            n[axis] = s;
            // Four vertices for each face, 24 in all, because the three faces meeting at a corner
            // need different normals. On the s = -1 faces this order winds inwards and Triangle
            // turns it round.
            uint32_t i0 = w.Vertex(corner(-1, -1), n, {0, 0}), i1 = w.Vertex(corner(1, -1), n, {1, 0}),
                     i2 = w.Vertex(corner(1, 1), n, {1, 1}), i3 = w.Vertex(corner(-1, 1), n, {0, 1});
            w.Triangle(i0, i1, i2, n);
            w.Triangle(i0, i2, i3, n);
        }
    }
    return Finish(m, "Box");
}

MeshPtr MeshBuilder::RoundedBox(const Vec3& size, float radius, int segments) {
    Vec3 h = glm::max(size, Vec3(0.002f)) * 0.5f;
    float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    segments = std::clamp(segments, 1, 32);
    // Without rounding p - q below would be zero and have no direction to normalize, so a plain
    // box is built instead.
    if (r <= 0.0f)
        return Box(size);
    auto m = std::make_shared<Mesh>();
    Writer w{*m};
    // Half extents of the box that the rounding is swept around. An axis becomes 0 when the radius
    // takes its whole half side: size (2, 1, 2) with radius 0.5 gives (0.5, 0, 0.5).
    Vec3 inner = h - Vec3(r);
    // Grid coordinates along one axis: arcs at both ends, one span across the flat middle.
    auto coords = [&](float in) {
        std::vector<float> c;
        // Runs from -in - r up to -in, and the next loop from in up to in + r, so the values
        // ascend. With 4 segments that makes 10 coordinates and 9 spans.
        for (int i = 0; i <= segments; ++i)
            c.push_back(-in - r * std::cos(0.5f * math::Pi * float(i) / float(segments)));
        for (int i = 0; i <= segments; ++i)
            c.push_back(in + r * std::sin(0.5f * math::Pi * float(i) / float(segments)));
        return c;
    };
    for (int axis = 0; axis < 3; ++axis) {
        int u = (axis + 1) % 3, v = (axis + 2) % 3;
        std::vector<float> cu = coords(inner[u]), cv = coords(inner[v]);
        for (float s : {-1.0f, 1.0f}) {
            Vec3 faceNormal{0.0f};
            faceNormal[axis] = s;
            uint32_t base = uint32_t(m->positions.size());
            for (float b : cv) {
                for (float a : cu) {
                    Vec3 p{0.0f};
                    p[axis] = s * h[axis];
                    p[u] = a;
                    p[v] = b;
                    // The grid point on the sharp box is pulled onto the rounded surface: q is the
                    // nearest point of the inner box, and the vertex sits r away from it towards
                    // p. With h = 1 and r = 0.2, p = (1, 1, 0.8) gives q = (0.8, 0.8, 0.8), and
                    // the vertex lands near (0.94, 0.94, 0.8). The neighbouring face reaches the
                    // same point and normal there, so the seam shades smoothly.
                    Vec3 q = glm::clamp(p, -inner, inner);
                    Vec3 n = math::Normalize(p - q);
                    w.Vertex(q + n * r, n, {(a + h[u]) / (2 * h[u]), (b + h[v]) / (2 * h[v])});
                }
            }
            uint32_t cols = uint32_t(cu.size());
            for (uint32_t j = 0; j + 1 < cv.size(); ++j) {
                for (uint32_t i = 0; i + 1 < cols; ++i) {
                    uint32_t i0 = base + j * cols + i, i1 = i0 + 1, i2 = i0 + cols + 1, i3 = i0 + cols;
                    // skip the zero-area cells where two arc ends meet at the same point
                    if (m->positions[i0] == m->positions[i1] && m->positions[i3] == m->positions[i2])
                        continue;
                    if (m->positions[i0] == m->positions[i3] && m->positions[i1] == m->positions[i2])
                        continue;
                    // The face normal is good enough as the outward direction even on the arcs,
                    // since the surface leans at most about 55 degrees from it, at a corner.
                    w.Triangle(i0, i1, i2, faceNormal);
                    w.Triangle(i0, i2, i3, faceNormal);
                }
            }
        }
    }
    return Finish(m, "RoundedBox");
}

namespace {

// Smooth side of a cylinder or cone (radius from `r0` at y0 to `r1` at y1) plus flat caps.
MeshPtr Lathe(float r0, float y0, float r1, float y1, int segments, const char* name) {
    auto m = std::make_shared<Mesh>();
    Writer w{*m};
    segments = std::clamp(segments, 3, 256);
    // side normal tilts up by the slope of the side
    float slope = (r0 - r1) / std::max(y1 - y0, 1e-5f);
    // One column more than there are segments: the last repeats the first position with u = 1, so
    // the texture does not run backwards across the seam. Each column adds its lower vertex at 2i
    // and its upper one at 2i + 1.
    for (int i = 0; i <= segments; ++i) {
        float a = 2 * math::Pi * float(i) / float(segments);
        Vec3 dir{std::cos(a), 0, std::sin(a)};
        // For a cone of radius 1 and height 2 the slope is 0.5, and (1, 0.5) is perpendicular to
        // the side line (-1, 2).
        Vec3 n = math::Normalize(dir + Vec3(0, slope, 0));
        float u = float(i) / float(segments);
        w.Vertex(dir * r0 + Vec3(0, y0, 0), n, {u, 0});
        w.Vertex(dir * r1 + Vec3(0, y1, 0), n, {u, 1});
    }
    for (int i = 0; i < segments; ++i) {
        uint32_t a = uint32_t(2 * i), b = a + 1, c = a + 2, d = a + 3;
        float ang = 2 * math::Pi * (float(i) + 0.5f) / float(segments);
        Vec3 out{std::cos(ang), 0, std::sin(ang)};
        // At a radius of 0 the two vertices of that end coincide, so the triangle using both has
        // no area and is left out.
        if (r0 > 0)
            w.Triangle(a, c, b, out);
        if (r1 > 0)
            w.Triangle(b, c, d, out);
    }
    // Caps get their own vertices because their normals differ from the side's. They have no
    // texture seam, so the last triangle wraps to the first rim vertex. A pointed end gets no cap.
    auto cap = [&](float r, float y, const Vec3& n) {
        if (r <= 0)
            return;
        uint32_t centre = w.Vertex({0, y, 0}, n, {0.5f, 0.5f});
        uint32_t first = uint32_t(m->positions.size());
        for (int i = 0; i < segments; ++i) {
            float a = 2 * math::Pi * float(i) / float(segments);
            w.Vertex({r * std::cos(a), y, r * std::sin(a)}, n,
                     {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        for (int i = 0; i < segments; ++i)
            w.Triangle(centre, first + uint32_t(i), first + uint32_t((i + 1) % segments), n);
    };
    cap(r0, y0, math::Down);
    cap(r1, y1, math::Up);
    return Finish(m, name);
}

} // namespace

MeshPtr MeshBuilder::Cylinder(float radius, float height, int segments) {
    radius = std::max(radius, 0.001f);
    height = std::max(height, 0.001f);
    return Lathe(radius, -height * 0.5f, radius, height * 0.5f, segments, "Cylinder");
}

MeshPtr MeshBuilder::Cone(float radius, float height, int segments) {
    radius = std::max(radius, 0.001f);
    height = std::max(height, 0.001f);
    // The upper radius of 0 makes Lathe drop the top cap and the upper triangle of each segment.
    return Lathe(radius, -height * 0.5f, 0.0f, height * 0.5f, segments, "Cone");
}

MeshPtr MeshBuilder::Sphere(float radius, int segments) {
    auto m = std::make_shared<Mesh>();
    Writer w{*m};
    radius = std::max(radius, 0.001f);
    int sectors = std::clamp(segments, 4, 256);
    int rings = std::max(2, sectors / 2);
    for (int j = 0; j <= rings; ++j) {
        float phi = math::Pi * float(j) / float(rings); // 0 at the top
        for (int i = 0; i <= sectors; ++i) {
            float theta = 2 * math::Pi * float(i) / float(sectors);
            Vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            w.Vertex(n * radius, n, {float(i) / float(sectors), 1.0f - float(j) / float(rings)});
        }
    }
    uint32_t cols = uint32_t(sectors + 1);
    for (int j = 0; j < rings; ++j) {
        for (int i = 0; i < sectors; ++i) {
            uint32_t a = uint32_t(j) * cols + uint32_t(i), b = a + 1, c = a + cols + 1, d = a + cols;
            // The sphere is centred on the origin, so the sum of two opposite corners points out
            // through the cell.
            Vec3 out = math::Normalize(m->positions[a] + m->positions[c]);
            // In the first row a and b are both the top pole, and in the last row c and d are both
            // the bottom one, so one triangle of each such cell is empty. 24 sectors and 12 rings
            // leave 528 triangles.
            if (j != 0)
                w.Triangle(a, b, c, out);
            if (j != rings - 1)
                w.Triangle(a, c, d, out);
        }
    }
    return Finish(m, "Sphere");
}

MeshPtr MeshBuilder::Plane(float width, float depth, int subdivisions) {
    auto m = std::make_shared<Mesh>();
    Writer w{*m};
    int n = std::clamp(subdivisions, 1, 1024);
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            float u = float(i) / float(n), v = float(j) / float(n);
            w.Vertex({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, math::Up, {u, v});
        }
    uint32_t cols = uint32_t(n + 1);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            uint32_t a = uint32_t(j) * cols + uint32_t(i);
            // Triangle settles the winding, so the plane faces up even if a negative width or
            // depth mirrors the positions.
            w.Triangle(a, a + 1, a + cols + 1, math::Up);
            w.Triangle(a, a + cols + 1, a + cols, math::Up);
        }
    return Finish(m, "Plane");
}

MeshPtr MeshBuilder::Merge(const std::vector<MeshPart>& parts) {
    auto m = std::make_shared<Mesh>();
    // Parts without a mesh are skipped. The parts hold plain pointers, so the caller must keep the
    // meshes alive during the call.
    for (const MeshPart& p : parts)
        if (p.mesh)
            m->Append(*p.mesh, p.transform, p.tint);
    return Finish(m, "Merged");
}

MeshPtr MeshBuilder::Wheel(float radius, float width, int segments) {
    // `cyl` owns the mesh that the part below only points to. A quarter turn about Z then lays the
    // Y axis along X.
    MeshPtr cyl = Cylinder(radius, width, segments);
    return Merge(
        {{cyl.get(), math::TRS(math::Zero, math::AngleAxis(90, math::Forward), math::One), Color::White()}});
}

} // namespace engine::render

/*
 * Builds each procedural shape and checks the resulting arrays and bounds against sizes worked out
 * by hand. Closed convex solids share one helper that tests winding and normals relative to the
 * origin, so it only suits meshes centred there. The merge test repeats the winding check around
 * each part's own centre instead. The last two tests leave the builder and exercise the clean-up
 * in Mesh::Apply and the box transform in Bounds.
 */
#include "engine/render/MeshBuilder.h"

#include "tests/support/ExpectVec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace engine;
using namespace engine::render;

namespace {

using tests::support::ExpectVec;

// Every triangle of a closed convex shape around the origin must face away from the origin, and every
// vertex normal must be unit length and point outward too.
void ExpectClosedConvexOutward(const Mesh& m) {
    // An empty mesh would pass both loops without checking anything. The ASSERT ends only this
    // helper, and the calling test goes on.
    ASSERT_GT(m.TriangleCount(), 0u);
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
             c = m.positions[m.indices[t + 2]];
        Vec3 n = glm::cross(b - a, c - a);
        // The cross product's length is twice the triangle's area, so a collapsed triangle has no
        // direction to judge and is skipped.
        if (glm::length(n) < 1e-9f)
            continue;
        // With the origin inside a convex solid, the line from it to a triangle's centroid points
        // outward, so a positive dot product means the winding is right.
        EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f), 0.0f)
            << m.name << " triangle " << t / 3 << " faces inward";
    }
    for (size_t i = 0; i < m.VertexCount(); ++i) {
        EXPECT_NEAR(glm::length(m.normals[i]), 1.0f, 1e-3f) << m.name << " vertex " << i;
        EXPECT_GE(glm::dot(m.normals[i], m.positions[i]), -1e-4f) << m.name << " vertex " << i;
    }
}

} // namespace

TEST(MeshBuilder, ShapesAreCentredWithTheirSizeAndFaceOutward) {
    struct Case {
        const char* name;
        MeshPtr mesh;
        Vec3 extents;
    };
    // About 0.866. Corners lie on Z, so the flats limit the X extent: a corner radius of 2 gives
    // 1.732 in X and 2 in Z.
    float s3 = std::sqrt(3.0f) / 2.0f; // corner-to-flat ratio of a hexagon
    // Extents are half sizes: a 2 x 1 x 4 box expects {1, 0.5, 2}, and a cylinder of radius 0.5
    // and height 2 expects {0.5, 1, 0.5}.
    std::vector<Case> cases = {
        {"hex", MeshBuilder::HexPrism(1.0f, 0.5f, 0.06f), {s3, 0.25f, 1.0f}},
        {"hex without bevel", MeshBuilder::HexPrism(2.0f, 1.0f, 0.0f), {2 * s3, 0.5f, 2.0f}},
        {"box", MeshBuilder::Box({2, 1, 4}), {1, 0.5f, 2}},
        {"rounded box", MeshBuilder::RoundedBox({2, 1, 4}, 0.3f, 3), {1, 0.5f, 2}},
        {"cylinder", MeshBuilder::Cylinder(0.5f, 2.0f, 32), {0.5f, 1.0f, 0.5f}},
        {"sphere", MeshBuilder::Sphere(1.5f, 24), {1.5f, 1.5f, 1.5f}},
        {"cone", MeshBuilder::Cone(1.0f, 2.0f, 16), {1.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectVec(c.mesh->GetBounds().center, Vec3(0.0f), 1e-3f);
        ExpectVec(c.mesh->GetBounds().extents, c.extents, 2e-3f);
        ExpectClosedConvexOutward(*c.mesh);
        EXPECT_EQ(c.mesh->normals.size(), c.mesh->VertexCount());
        EXPECT_EQ(c.mesh->colors.size(), c.mesh->VertexCount());
    }
}

TEST(MeshBuilder, HexCornerPointsAlongZAndTopIsFlatShaded) {
    auto hex = MeshBuilder::HexPrism(1.0f, 0.4f, 0.0f);
    bool cornerOnZ = false;
    int topVertices = 0;
    for (size_t i = 0; i < hex->VertexCount(); ++i) {
        const Vec3& p = hex->positions[i];
        // Height is left out of the test, so a corner of either the top or the bottom face will
        // do.
        if (std::fabs(p.x) < 1e-4f && std::fabs(p.z - 1.0f) < 1e-4f)
            cornerOnZ = true;
        // A height of 0.4 puts the top at y = 0.2. The side walls also have vertices at that
        // height, and the normal test keeps them out of the count.
        if (std::fabs(p.y - 0.2f) < 1e-5f && hex->normals[i].y > 0.99f)
            ++topVertices;
    }
    EXPECT_TRUE(cornerOnZ);
    EXPECT_EQ(topVertices, 7); // centre and six corners share one upward normal
}

TEST(MeshBuilder, BevelledHexDarkensItsRim) {
    auto hex = MeshBuilder::HexPrism(1.0f, 0.4f, 0.1f);
    // Each starts at the losing end of its range, so if either group of vertices is missing the
    // final comparison fails instead of passing by accident.
    float topShade = 0, rimShade = 1;
    for (size_t i = 0; i < hex->VertexCount(); ++i) {
        // Flat top vertices point straight up, bevel vertices lean, and walls and underside fall
        // below 0.1 and are ignored.
        if (hex->normals[i].y > 0.999f)
            topShade = std::max(topShade, hex->colors[i].r);
        else if (hex->normals[i].y > 0.1f)
            rimShade = std::min(rimShade, hex->colors[i].r);
    }
    EXPECT_GT(topShade, rimShade + 0.1f);
}

TEST(MeshBuilder, BevelledHexCastsItsShadowWithThePlainPrism) {
    auto bevelled = MeshBuilder::HexPrism(1.0f, 0.8f, 0.07f);
    // The next line dereferences the caster, so a missing one has to end the test here.
    ASSERT_TRUE(bevelled->shadowCaster);
    const Mesh& caster = *bevelled->shadowCaster;
    EXPECT_LT(caster.TriangleCount(), bevelled->TriangleCount());
    ExpectClosedConvexOutward(caster);
    // the same outline seen from anywhere: the same bounds
    ExpectVec(caster.GetBounds().Min(), bevelled->GetBounds().Min());
    ExpectVec(caster.GetBounds().Max(), bevelled->GetBounds().Max());
    EXPECT_FALSE(caster.shadowCaster);
    EXPECT_FALSE(MeshBuilder::HexPrism(1.0f, 0.8f, 0.0f)->shadowCaster);
    // copies (new ids for the batches) keep the stand-in
    Mesh copy = *bevelled;
    EXPECT_EQ(copy.shadowCaster, bevelled->shadowCaster);
}

TEST(MeshBuilder, RoundedBoxHasSmoothNormalsAndClampsItsRadius) {
    auto rounded = MeshBuilder::RoundedBox({1, 1, 1}, 5.0f, 4); // radius clamped to 0.5: a sphere-like box
    ExpectVec(rounded->GetBounds().extents, Vec3(0.5f), 1e-3f);
    // smooth: some normals are neither axis-aligned nor zero
    bool diagonal = false;
    // A flat-shaded box has normals with a single non-zero component. An even diagonal has about
    // 0.577 in all three, well above the 0.3 limit.
    for (const Vec3& n : rounded->normals)
        if (std::fabs(n.x) > 0.3f && std::fabs(n.y) > 0.3f && std::fabs(n.z) > 0.3f)
            diagonal = true;
    EXPECT_TRUE(diagonal);
}

TEST(MeshBuilder, MergeMovesTintsAndKeepsWindingUnderMirroring) {
    auto box = MeshBuilder::Box({1, 1, 1});
    Mat4 left = math::TRS({-2, 0, 0}, math::Identity(), math::One);
    // Scaling X by -1 reverses the winding, so Merge has to reorder this part's indices to keep
    // its faces outward.
    Mat4 mirrored = math::TRS({2, 0, 0}, math::Identity(), {-1, 1, 1});
    auto merged =
        MeshBuilder::Merge({{box.get(), left, Color(1, 0, 0, 1)}, {box.get(), mirrored, Color(0, 0, 1, 1)}});
    EXPECT_EQ(merged->VertexCount(), 2 * box->VertexCount());
    EXPECT_EQ(merged->TriangleCount(), 2 * box->TriangleCount());
    ExpectVec(merged->GetBounds().Min(), {-2.5f, -0.5f, -0.5f});
    ExpectVec(merged->GetBounds().Max(), {2.5f, 0.5f, 0.5f});
    // Parts are appended in the order given, so the first vertex carries the first tint and the
    // last vertex the second.
    EXPECT_EQ(merged->colors.front(), Color(1, 0, 0, 1));
    EXPECT_EQ(merged->colors.back(), Color(0, 0, 1, 1));
    // each part still faces away from its own centre
    for (size_t t = 0; t < merged->indices.size(); t += 3) {
        Vec3 a = merged->positions[merged->indices[t]], b = merged->positions[merged->indices[t + 1]],
             c = merged->positions[merged->indices[t + 2]];
        // The parts span x from -2.5 to -1.5 and from 1.5 to 2.5, so the sign of one corner tells
        // which part a triangle belongs to.
        Vec3 centre = a.x < 0 ? Vec3(-2, 0, 0) : Vec3(2, 0, 0);
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - centre), 0.0f);
    }
    EXPECT_NE(merged->Id(), box->Id());
}

TEST(Mesh, ApplyDropsBrokenTrianglesAndCopiesGetNewIds) {
    Mesh m;
    m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Only the first triple survives: the second names vertex 7 of three, and the final index has
    // no partners.
    m.indices = {0, 1, 2, 0, 1, 7, 2};
    m.Apply();
    EXPECT_EQ(m.indices.size(), 3u);
    // No normals were supplied, so Apply has to fill in one for each vertex.
    EXPECT_EQ(m.normals.size(), 3u);
    ExpectVec(m.GetBounds().Max(), {1, 1, 0});
    Mesh copy = m;
    EXPECT_NE(copy.Id(), m.Id());
    EXPECT_EQ(copy.TriangleCount(), 1u);
}

TEST(Bounds, TransformedBoxEnclosesTheRotatedCorners) {
    Bounds b{{1, 0, 0}, {1, 0.5f, 0.25f}};
    Mat4 m = math::TRS({0, 2, 0}, math::Euler(0, 90, 0), {2, 2, 2});
    Bounds t = b.Transformed(m);
    // +90 yaw turns +X onto -Z: the centre (1,0,0) * 2 lands at (0, 2, -2)
    ExpectVec(t.center, {0, 2, -2});
    // The quarter turn swaps X and Z: {1, 0.5, 0.25} doubled is {2, 1, 0.5}, which becomes {0.5,
    // 1, 2}.
    ExpectVec(t.extents, {0.5f, 1.0f, 2.0f});
    EXPECT_TRUE(t.Contains({0.49f, 2.9f, -3.9f}));
    EXPECT_FALSE(t.Contains({0.6f, 2.0f, -2.0f}));
}

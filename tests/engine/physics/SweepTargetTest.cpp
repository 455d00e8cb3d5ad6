// The exact sphere-sweep geometry against hand-computed answers.
#include "engine/physics/SweepTarget.h"
#include "engine/core/Random.h"
#include "engine/physics/HexPrism.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using namespace engine::physics;

namespace {

// A hex tile of circumradius 1, height 1, top at y = 0, rounded by 0.04 like Bullet's hull margin.
SweepTarget Tile() {
    return SweepTarget::Hull(HexPrismPoints(1.0f, 1.0f, 0.0f), 0.04f);
}

struct SweepCase {
    const char* name;
    Vec3 origin, dir;
    float maxDistance, radius;
    bool hit;
    float distance; // when hit
    Vec3 normal;
};

} // namespace

TEST(SweepTargetTest, HexPrismHullHasItsFacesAndEdges) {
    SweepTarget t = Tile();
    EXPECT_EQ(t.Vertices().size(), 12u);
    EXPECT_EQ(t.FaceCount(), 8u); // top, bottom and six sides, coplanar triangles merged
    EXPECT_EQ(t.EdgeCount(), 18u);
}

TEST(SweepTargetTest, SphereAndRaySweepsAgainstTheTile) {
    const float inner = std::sqrt(3.0f) / 2; // apothem of the hexagon
    const SweepCase cases[] = {
        {"ray straight down on the top", {0.2f, 5, 0.1f}, {0, -1, 0}, 10, 0, true, 5 - 0.04f, {0, 1, 0}},
        {"sphere straight down on the top", {0, 5, 0}, {0, -1, 0}, 10, 0.1f, true, 5 - 0.14f, {0, 1, 0}},
        {"sphere into a flat side along +X",
         {5, -0.5f, 0},
         {-1, 0, 0},
         10,
         0.2f,
         true,
         5 - inner - 0.24f,
         {1, 0, 0}},
        {"hit exactly at the maximum distance counts",
         {0, 5, 0},
         {0, -1, 0},
         5 - 0.14f,
         0.1f,
         true,
         5 - 0.14f,
         {0, 1, 0}},
        {"just short of the top misses", {0, 5, 0}, {0, -1, 0}, 4.8f, 0.1f, false, 0, {}},
        {"beside the tile misses", {1.3f, 5, 0}, {0, -1, 0}, 10, 0.1f, false, 0, {}},
        {"going away misses", {0, 5, 0}, {0, 1, 0}, 10, 0.1f, false, 0, {}},
    };
    SweepTarget t = Tile();
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto hit = t.Sweep(c.origin, c.dir, c.maxDistance, c.radius);
        ASSERT_EQ(hit.has_value(), c.hit);
        if (!c.hit)
            continue;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        EXPECT_NEAR(glm::dot(hit->normal, c.normal), 1.0f, 1e-4f);
    }
}

TEST(SweepTargetTest, SphereGrazingTheRoundedCornerHitsOnTheCornerSphere) {
    // The corner at +Z (0, 0, 1): a sphere coming down just outside the top face's corner touches the
    // rounded corner, not the face plane: distance from the corner = 0.14 at the hit.
    SweepTarget t = Tile();
    Vec3 corner(0, 0, 1);
    Vec3 origin(0, 5, 1.1f);
    auto hit = t.Sweep(origin, {0, -1, 0}, 10, 0.1f);
    ASSERT_TRUE(hit);
    Vec3 centre = origin + Vec3(0, -1, 0) * hit->distance;
    EXPECT_NEAR(glm::length(centre - corner), 0.14f, 1e-4f);
    EXPECT_GT(hit->normal.z, 0.1f); // pushed outward, not straight up
}

TEST(SweepTargetTest, OverlapsAtTheStart) {
    SweepTarget t = Tile();
    EXPECT_TRUE(t.Overlaps({0, -0.5f, 0}, 0));   // inside the core
    EXPECT_TRUE(t.Overlaps({0, 0.1f, 0}, 0.1f)); // within the rounding plus the radius
    EXPECT_FALSE(t.Overlaps({0, 0.2f, 0}, 0.1f));
    EXPECT_TRUE(t.Overlaps({0.8f, 0.05f, 0.5f}, 0.1f)); // near a top edge, from above and aside
    EXPECT_FALSE(t.Overlaps({0, 0, 1.2f}, 0.1f));

    SweepTarget sphere = SweepTarget::Sphere({1, 0, 0}, 0.5f);
    EXPECT_TRUE(sphere.Overlaps({1.2f, 0, 0}, 0));
    EXPECT_FALSE(sphere.Overlaps({2, 0, 0}, 0.4f));
    SweepTarget capsule = SweepTarget::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f);
    EXPECT_TRUE(capsule.Overlaps({0.4f, 0.9f, 0}, 0));
    auto hit = capsule.Sweep({3, 0.5f, 0}, {-1, 0, 0}, 10, 0.5f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 2.0f, 1e-4f);
}

TEST(SweepTargetTest, BoxFaceHitsAreExact) {
    SweepTarget box = SweepTarget::Box({0, 0, 0}, {0.96f, 0.46f, 0.96f}, 0.04f); // a 2 x 1 x 2 box
    auto hit = box.Sweep({0, 3, 0}, {0, -1, 0}, 10, 0.25f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 3 - 0.5f - 0.25f, 1e-4f);
    auto side = box.Sweep({-4, 0.2f, 0.3f}, {1, 0, 0}, 10, 0);
    ASSERT_TRUE(side);
    EXPECT_NEAR(side->distance, 3.0f, 1e-4f);
    EXPECT_NEAR(side->normal.x, -1.0f, 1e-4f);
}

TEST(SweepTargetTest, DistanceToTheTileSurface) {
    SweepTarget t = Tile();
    const float inner = std::sqrt(3.0f) / 2;
    struct Case {
        const char* name;
        Vec3 p;
        float distance;
        Vec3 normal;
    } cases[] = {
        {"above the top", {0.2f, 0.5f, 0.1f}, 0.5f - 0.04f, {0, 1, 0}},
        {"beside a side face", {inner + 0.3f, -0.5f, 0}, 0.3f - 0.04f, {1, 0, 0}},
        {"inside, nearest the top", {0, -0.2f, 0}, -0.2f - 0.04f, {0, 1, 0}},
        {"off a top edge", {inner + 0.3f, 0.3f, 0}, std::sqrt(0.18f) - 0.04f, {0.7071f, 0.7071f, 0}},
        {"off a top corner", {0, 0.3f, 1.3f}, std::sqrt(0.18f) - 0.04f, {0, 0.7071f, 0.7071f}},
    };
    for (const Case& c : cases) {
        Vec3 n;
        EXPECT_NEAR(t.Distance(c.p, n), c.distance, 1e-4f) << c.name;
        EXPECT_NEAR(glm::length(n - c.normal), 0, 1e-3f) << c.name;
    }
    // agrees with the overlap test everywhere around the tile
    Random rng(5);
    for (int i = 0; i < 2000; ++i) {
        Vec3 p(rng.Range(-1.6f, 1.6f), rng.Range(-1.6f, 0.6f), rng.Range(-1.6f, 1.6f));
        float r = rng.Range(0.0f, 0.5f);
        Vec3 n;
        float d = t.Distance(p, n);
        if (std::fabs(d - r) > 1e-4f) {
            EXPECT_EQ(t.Overlaps(p, r), d < r) << p.x << " " << p.y << " " << p.z << " r " << r;
        }
    }
}

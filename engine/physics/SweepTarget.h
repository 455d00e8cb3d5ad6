#pragma once
// The exact geometry our queries sweep spheres (and rays, radius 0) against, in the collider's own frame.
// A target is a core (a point, a segment or a convex polyhedron) rounded by `rounding`: that is how
// Bullet itself sees its convex shapes (a sphere is a point rounded by its radius, a hull is its points
// rounded by the collision margin), so our answers agree with Bullet's sweeps while costing a handful of
// plane, cylinder and sphere tests instead of an iterative GJK cast.
#include "engine/core/Math.h"

#include <limits>
#include <optional>
#include <vector>

namespace engine::physics {

struct SweepHit {
    float distance = 0;   // how far the sphere centre travelled
    Vec3 normal{0, 1, 0}; // surface normal at the hit, in the target's frame
};

class SweepTarget {
public:
    enum class Kind { Point, Segment, Polyhedron };

    static SweepTarget Sphere(const Vec3& center, float radius);
    static SweepTarget Capsule(const Vec3& a, const Vec3& b, float radius);
    // A convex polyhedron from its points (the hull is computed here); `rounding` inflates it.
    static SweepTarget Hull(const std::vector<Vec3>& points, float rounding);
    static SweepTarget Box(const Vec3& center, const Vec3& halfExtents, float rounding);

    // True when a sphere of `radius` at `p` overlaps the target (or the point lies inside it).
    bool Overlaps(const Vec3& p, float radius) const;
    // Distance from `p` to the target's surface (negative inside) and the unit direction from the
    // surface toward `p` (the outward normal where `p` is inside). Where the distance is plainly over
    // `farEnough`, a cheaper bound over it comes back instead (normal unset): callers that only ask
    // whether `p` is within that distance need no more.
    float Distance(const Vec3& p, Vec3& normal,
                   float farEnough = std::numeric_limits<float>::infinity()) const;
    // First hit of a sphere of `radius` moved from `origin` along unit `dir` over [0, maxDistance].
    // Callers reject start overlaps with Overlaps() first: a sweep from inside may report an exit side.
    std::optional<SweepHit> Sweep(const Vec3& origin, const Vec3& dir, float maxDistance, float radius) const;

    Kind GetKind() const { return _kind; }
    float Rounding() const { return _rounding; }
    const std::vector<Vec3>& Vertices() const { return _vertices; }
    size_t FaceCount() const { return _faces.size(); }
    size_t EdgeCount() const { return _edges.size(); }

    // The same geometry, number for number (colliders of one shape may then share one target).
    bool operator==(const SweepTarget&) const = default;

private:
    struct Plane {
        Vec3 n{0};
        float d = 0; // n . x = d on the plane
        bool operator==(const Plane&) const = default;
    };
    struct Face {
        Plane plane;
        std::vector<Plane> sides; // in-plane edge planes, normals pointing into the face
        bool operator==(const Face&) const = default;
    };
    void BuildFromFaces();

    void ComputeBounds();

    Kind _kind = Kind::Point;
    float _rounding = 0;
    Vec3 _boundCenter{0}; // a sphere around the core, for a quick miss
    float _boundRadius = 0;
    std::vector<Vec3> _vertices;
    std::vector<Face> _faces;
    std::vector<std::pair<int, int>> _edges;
};

} // namespace engine::physics

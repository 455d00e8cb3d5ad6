#include "engine/physics/SweepTarget.h"

#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics {

namespace {

constexpr float InsideTolerance = 1e-5f;

float SegmentDistanceSq(const Vec3& p, const Vec3& a, const Vec3& b) {
    Vec3 d = b - a;
    float dd = glm::dot(d, d);
    float s = dd > 0 ? std::clamp(glm::dot(p - a, d) / dd, 0.0f, 1.0f) : 0.0f;
    Vec3 q = a + d * s - p;
    return glm::dot(q, q);
}

// Ray against a sphere; only entering hits at t >= 0.
bool RaySphere(const Vec3& o, const Vec3& u, const Vec3& c, float r, float& t, Vec3& normal) {
    Vec3 m = o - c;
    float b = glm::dot(m, u);
    float cc = glm::dot(m, m) - r * r;
    if (cc > 0 && b > 0)
        return false;
    float disc = b * b - cc;
    if (disc < 0)
        return false;
    t = -b - std::sqrt(disc);
    if (t < 0)
        return false;
    normal = (m + u * t) / r;
    return true;
}

// Ray against the side of a cylinder around segment a-b; only hits whose foot lies on the segment.
bool RayCylinder(const Vec3& o, const Vec3& u, const Vec3& a, const Vec3& b, float r, float& t,
                 Vec3& normal) {
    Vec3 d = b - a;
    float dd = glm::dot(d, d);
    if (dd <= 0)
        return false;
    Vec3 m = o - a;
    Vec3 uPerp = u - d * (glm::dot(u, d) / dd);
    Vec3 mPerp = m - d * (glm::dot(m, d) / dd);
    float A = glm::dot(uPerp, uPerp);
    if (A < 1e-12f)
        return false; // parallel to the axis: the end spheres or faces answer
    float B = glm::dot(mPerp, uPerp);
    float C = glm::dot(mPerp, mPerp) - r * r;
    float disc = B * B - A * C;
    if (disc < 0)
        return false;
    t = (-B - std::sqrt(disc)) / A;
    if (t < 0)
        return false;
    float s = glm::dot(m + u * t, d) / dd;
    if (s < 0 || s > 1)
        return false;
    normal = (mPerp + uPerp * t) / r;
    return true;
}

} // namespace

SweepTarget SweepTarget::Sphere(const Vec3& center, float radius) {
    SweepTarget t;
    t._kind = Kind::Point;
    t._rounding = radius;
    t._vertices = {center};
    t.ComputeBounds();
    return t;
}

SweepTarget SweepTarget::Capsule(const Vec3& a, const Vec3& b, float radius) {
    SweepTarget t;
    t._kind = Kind::Segment;
    t._rounding = radius;
    t._vertices = {a, b};
    t._edges = {{0, 1}};
    t.ComputeBounds();
    return t;
}

SweepTarget SweepTarget::Box(const Vec3& center, const Vec3& h, float rounding) {
    std::vector<Vec3> corners;
    corners.reserve(8);
    for (int i = 0; i < 8; ++i)
        corners.push_back(center + Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
    return Hull(corners, rounding);
}

SweepTarget SweepTarget::Hull(const std::vector<Vec3>& points, float rounding) {
    SweepTarget t;
    t._kind = Kind::Polyhedron;
    t._rounding = rounding;
    if (points.size() < 4) {
        // too few points for a solid: keep them as rounded points (a degenerate but safe target)
        t._kind = points.size() == 2 ? Kind::Segment : Kind::Point;
        t._vertices = points.empty() ? std::vector<Vec3>{Vec3(0)} : std::vector<Vec3>{points.front()};
        if (points.size() == 2) {
            t._vertices = points;
            t._edges = {{0, 1}};
        }
        t.ComputeBounds();
        return t;
    }
    btConvexHullComputer hull;
    hull.compute(&points[0].x, sizeof(Vec3), int(points.size()), 0, 0);
    for (int i = 0; i < hull.vertices.size(); ++i)
        t._vertices.push_back({hull.vertices[i].x(), hull.vertices[i].y(), hull.vertices[i].z()});
    Vec3 centroid(0);
    for (const Vec3& v : t._vertices)
        centroid += v;
    centroid /= float(std::max<size_t>(1, t._vertices.size()));

    for (int f = 0; f < hull.faces.size(); ++f) {
        std::vector<int> loop;
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
        const btConvexHullComputer::Edge* e = first;
        do {
            loop.push_back(e->getSourceVertex());
            e = e->getNextEdgeOfFace();
        } while (e != first && loop.size() <= t._vertices.size());
        if (loop.size() < 3)
            continue;
        // Newell's normal, oriented away from the centroid
        Vec3 n(0);
        Vec3 faceCenter(0);
        for (size_t i = 0; i < loop.size(); ++i) {
            const Vec3& a = t._vertices[loop[i]];
            const Vec3& b = t._vertices[loop[(i + 1) % loop.size()]];
            n += Vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
            faceCenter += a;
        }
        faceCenter /= float(loop.size());
        if (glm::dot(n, n) < 1e-20f)
            continue;
        n = glm::normalize(n);
        if (glm::dot(n, faceCenter - centroid) < 0)
            n = -n;
        Face face;
        face.plane = {n, glm::dot(n, faceCenter)};
        for (size_t i = 0; i < loop.size(); ++i) {
            int ia = loop[i], ib = loop[(i + 1) % loop.size()];
            const Vec3& a = t._vertices[ia];
            const Vec3& b = t._vertices[ib];
            Vec3 s = glm::cross(n, b - a);
            if (glm::dot(s, s) < 1e-20f)
                continue;
            s = glm::normalize(s);
            if (glm::dot(s, faceCenter - a) < 0)
                s = -s;
            face.sides.push_back({s, glm::dot(s, a)});
            std::pair<int, int> edge(std::min(ia, ib), std::max(ia, ib));
            if (std::find(t._edges.begin(), t._edges.end(), edge) == t._edges.end())
                t._edges.push_back(edge);
        }
        t._faces.push_back(std::move(face));
    }
    t.ComputeBounds();
    return t;
}

void SweepTarget::ComputeBounds() {
    _boundCenter = Vec3(0);
    for (const Vec3& v : _vertices)
        _boundCenter += v;
    if (!_vertices.empty())
        _boundCenter /= float(_vertices.size());
    _boundRadius = 0;
    for (const Vec3& v : _vertices)
        _boundRadius = std::max(_boundRadius, glm::length(v - _boundCenter));
}

bool SweepTarget::Overlaps(const Vec3& p, float radius) const {
    float total = _rounding + radius;
    if (_kind == Kind::Point)
        return glm::dot(p - _vertices[0], p - _vertices[0]) < total * total;
    if (_kind == Kind::Segment)
        return SegmentDistanceSq(p, _vertices[0], _vertices[1]) < total * total;
    float maxSigned = -std::numeric_limits<float>::max();
    for (const Face& f : _faces)
        maxSigned = std::max(maxSigned, glm::dot(f.plane.n, p) - f.plane.d);
    if (maxSigned <= 0)
        return true;
    if (maxSigned >= total)
        return false;
    for (const Face& f : _faces) {
        float dist = glm::dot(f.plane.n, p) - f.plane.d;
        if (dist <= 0 || dist >= total)
            continue;
        bool inside = true;
        for (const Plane& s : f.sides)
            if (glm::dot(s.n, p) < s.d - InsideTolerance) {
                inside = false;
                break;
            }
        if (inside)
            return true;
    }
    for (auto [a, b] : _edges)
        if (SegmentDistanceSq(p, _vertices[a], _vertices[b]) < total * total)
            return true;
    return false;
}

float SweepTarget::Distance(const Vec3& p, Vec3& normal, float farEnough) const {
    auto away = [&](const Vec3& from, float fallbackLength) {
        Vec3 d = p - from;
        float len = glm::length(d);
        normal = len > 1e-12f ? d / len : Vec3(0, 1, 0);
        return (len > 1e-12f ? len : fallbackLength) - _rounding;
    };
    if (_kind == Kind::Point)
        return away(_vertices[0], 0);
    if (_kind == Kind::Segment) {
        Vec3 a = _vertices[0], d = _vertices[1] - a;
        float dd = glm::dot(d, d);
        float s = dd > 0 ? std::clamp(glm::dot(p - a, d) / dd, 0.0f, 1.0f) : 0.0f;
        return away(a + d * s, 0);
    }
    // the bounding sphere, then the farthest face plane: each is nearer than the surface
    float fromBound = glm::length(p - _boundCenter) - _boundRadius - _rounding;
    if (fromBound > farEnough)
        return fromBound;
    // inside the core: the nearest face plane; outside: the nearest point of a face or an edge (the
    // closest point of a convex polyhedron lies on a face whose plane faces p, or on an edge)
    float maxSigned = -std::numeric_limits<float>::max();
    const Face* nearest = nullptr;
    for (const Face& f : _faces) {
        float dist = glm::dot(f.plane.n, p) - f.plane.d;
        if (dist > maxSigned) {
            maxSigned = dist;
            nearest = &f;
        }
    }
    if (!nearest)
        return away(_boundCenter, 0);
    if (maxSigned <= 0) {
        normal = nearest->plane.n;
        return maxSigned - _rounding;
    }
    if (maxSigned - _rounding > farEnough)
        return maxSigned - _rounding;
    float bestSq = std::numeric_limits<float>::max();
    Vec3 bestPoint = p;
    for (const Face& f : _faces) {
        float dist = glm::dot(f.plane.n, p) - f.plane.d;
        if (dist <= 0 || dist * dist >= bestSq)
            continue;
        Vec3 q = p - f.plane.n * dist;
        bool inside = true;
        for (const Plane& s : f.sides)
            if (glm::dot(s.n, q) < s.d - InsideTolerance) {
                inside = false;
                break;
            }
        if (inside) {
            // the foot lies on this face: nothing of the core is nearer
            normal = f.plane.n;
            return dist - _rounding;
        }
    }
    for (auto [ia, ib] : _edges) {
        Vec3 a = _vertices[ia], d = _vertices[ib] - a;
        float dd = glm::dot(d, d);
        float s = dd > 0 ? std::clamp(glm::dot(p - a, d) / dd, 0.0f, 1.0f) : 0.0f;
        Vec3 q = a + d * s;
        float sq = glm::dot(p - q, p - q);
        if (sq < bestSq) {
            bestSq = sq;
            bestPoint = q;
        }
    }
    return away(bestPoint, 0);
}

std::optional<SweepHit> SweepTarget::Sweep(const Vec3& o, const Vec3& u, float maxDistance,
                                           float radius) const {
    float total = _rounding + radius;
    {
        // quick miss: the path never comes within reach of the core's bounding sphere
        Vec3 m = o - _boundCenter;
        float along = std::clamp(-glm::dot(m, u), 0.0f, maxDistance);
        Vec3 closest = m + u * along;
        float reach = _boundRadius + total + 1e-4f;
        if (glm::dot(closest, closest) > reach * reach)
            return std::nullopt;
    }
    float best = maxDistance * (1 + 1e-6f) + 1e-6f; // a hit at exactly the maximum distance counts
    if (_kind == Kind::Polyhedron) {
        // quick miss: the path never enters the core's faces pushed out by the rounding, which hold the
        // rounded shape (a path that misses a tile beside the one it hits ends here, not in the corner
        // and edge tests)
        float enter = 0, leave = best;
        for (const Face& f : _faces) {
            float denom = glm::dot(f.plane.n, u);
            float beyond = glm::dot(f.plane.n, o) - f.plane.d - total;
            if (std::abs(denom) < 1e-12f) {
                if (beyond > InsideTolerance)
                    return std::nullopt;
                continue;
            }
            float t = -beyond / denom;
            if (denom < 0)
                enter = std::max(enter, t);
            else
                leave = std::min(leave, t);
        }
        if (enter > leave + 1e-4f)
            return std::nullopt;
    }
    Vec3 bestNormal(0, 1, 0);
    bool found = false;
    auto consider = [&](float t, const Vec3& n) {
        if (t <= best) {
            best = t;
            bestNormal = n;
            found = true;
        }
    };
    float t;
    Vec3 n;
    // Faces first: the rounded shape is convex and the origin is outside it, so a crossing of a face's
    // flat patch is where the path enters, and edges and corners need no test (rays onto a tile's top,
    // the wheels' case, end here).
    for (const Face& f : _faces) {
        float denom = glm::dot(f.plane.n, u);
        if (denom >= 0)
            continue;
        t = (f.plane.d + total - glm::dot(f.plane.n, o)) / denom;
        if (t < 0 || t > best)
            continue;
        Vec3 p = o + u * t;
        bool inside = true;
        for (const Plane& s : f.sides)
            if (glm::dot(s.n, p) < s.d - InsideTolerance) {
                inside = false;
                break;
            }
        if (inside && _kind == Kind::Polyhedron)
            return SweepHit{std::min(t, maxDistance), f.plane.n}; // the one entry: no other face is nearer
        if (inside)
            consider(t, f.plane.n);
    }
    if (total > 0) {
        for (const Vec3& v : _vertices)
            if (RaySphere(o, u, v, total, t, n))
                consider(t, n);
        for (auto [a, b] : _edges)
            if (RayCylinder(o, u, _vertices[a], _vertices[b], total, t, n))
                consider(t, n);
    }
    if (!found)
        return std::nullopt;
    return SweepHit{std::min(best, maxDistance), bestNormal};
}

} // namespace engine::physics

#include "engine/physics/SharedShapes.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <algorithm>
#include <functional>

namespace engine::physics {

namespace {

struct Hash {
    size_t h = 0;
    void Mix(float v) { h ^= std::hash<float>()(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }
};

// The kind, rounding and vertices: equal targets hash alike, and shapes that differ mostly differ there.
size_t HashOf(const SweepTarget& t) {
    Hash h{std::hash<int>()(int(t.GetKind()))};
    h.Mix(t.Rounding());
    for (const Vec3& v : t.Vertices()) {
        h.Mix(v.x);
        h.Mix(v.y);
        h.Mix(v.z);
    }
    return h.h;
}

size_t HashOf(const btConvexHullShape& s) {
    Hash h;
    h.Mix(float(s.getMargin()));
    for (int i = 0; i < s.getNumPoints(); ++i)
        for (int k = 0; k < 3; ++k)
            h.Mix(float(s.getUnscaledPoints()[i][k]));
    return h.h;
}

// Everything a hull answers from: its points, scaling and margin (the cached box follows from them).
bool Same(const btConvexHullShape& a, const btConvexHullShape& b) {
    if (a.getNumPoints() != b.getNumPoints() || a.getMargin() != b.getMargin() ||
        !(a.getLocalScaling() == b.getLocalScaling()))
        return false;
    for (int i = 0; i < a.getNumPoints(); ++i)
        if (!(a.getUnscaledPoints()[i] == b.getUnscaledPoints()[i]))
            return false;
    return true;
}
bool Same(const SweepTarget& a, const SweepTarget& b) {
    return a == b;
}

// The held value equal to `made`, or `made` itself from now on. Values no collider holds are forgotten
// now and then, so the shelf stays about as long as the distinct shapes in use.
template <class T, class Held>
std::shared_ptr<Held> Shelve(std::unordered_multimap<size_t, std::weak_ptr<Held>>& shelf, size_t& afterPrune,
                             size_t hash, std::shared_ptr<T> made) {
    auto [first, last] = shelf.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        std::shared_ptr<Held> held = it->second.lock();
        if (held && Same(static_cast<const T&>(*held), *made))
            return held;
    }
    if (shelf.size() >= std::max<size_t>(64, afterPrune * 2)) {
        std::erase_if(shelf, [](const auto& entry) { return entry.second.expired(); });
        afterPrune = shelf.size();
    }
    shelf.emplace(hash, made);
    return made;
}

} // namespace

std::shared_ptr<const SweepTarget> SharedShapes::Share(std::optional<SweepTarget> target) {
    if (!target)
        return nullptr;
    const size_t hash = HashOf(*target);
    return Shelve(_targets, _targetsAfterPrune, hash,
                  std::make_shared<const SweepTarget>(std::move(*target)));
}

std::shared_ptr<btCollisionShape> SharedShapes::Share(std::unique_ptr<btCollisionShape> shape) {
    if (!shape || shape->getShapeType() != CONVEX_HULL_SHAPE_PROXYTYPE)
        return shape;
    std::shared_ptr<btConvexHullShape> hull(static_cast<btConvexHullShape*>(shape.release()));
    const size_t hash = HashOf(*hull);
    return Shelve(_hulls, _hullsAfterPrune, hash, std::move(hull));
}

} // namespace engine::physics

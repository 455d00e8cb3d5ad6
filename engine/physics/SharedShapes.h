#pragma once
// The shapes and query targets of the world's colliders, one per distinct geometry: the arena's tiles are
// thousands of colliders of two shapes, and each one's own copy of the same hull (Bullet's points and
// box, our faces, edges and planes, all on the heap) made every wheel ray, trigger test and contact of a
// step a walk through cold memory. Colliders of one shape now point at one hull and one target, which
// stay hot. Each lives as long as a collider holds it.
#include "engine/physics/SweepTarget.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <unordered_map>

class btCollisionShape;

namespace engine::physics {

class SharedShapes {
public:
    // The held target equal to `target`, or `target` itself from now on; nullptr for none.
    std::shared_ptr<const SweepTarget> Share(std::optional<SweepTarget> target);
    // The same for a Bullet shape: convex hulls of the same points and margin are shared, other shapes
    // (small, or with settings of their own) are kept as they are.
    std::shared_ptr<btCollisionShape> Share(std::unique_ptr<btCollisionShape> shape);
    size_t TargetCount() const { return _targets.size(); }
    size_t HullCount() const { return _hulls.size(); }

private:
    std::unordered_multimap<size_t, std::weak_ptr<const SweepTarget>> _targets;
    std::unordered_multimap<size_t, std::weak_ptr<btCollisionShape>> _hulls;
    size_t _targetsAfterPrune = 0, _hullsAfterPrune = 0;
};

} // namespace engine::physics

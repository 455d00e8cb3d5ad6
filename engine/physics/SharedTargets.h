#pragma once
// The query targets of the world's colliders, one per distinct geometry: the arena's tiles are thousands
// of colliders of two shapes, and each one's own copy of the same hull (faces, edges and their planes
// on the heap) made every wheel ray and trigger test a walk through cold memory. Colliders of one shape
// now point at one target, which stays hot. A target lives as long as a collider holds it.
#include "engine/physics/SweepTarget.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <unordered_map>

namespace engine::physics {

class SharedTargets {
public:
    // The held target equal to `target`, or `target` itself from now on; nullptr for none.
    std::shared_ptr<const SweepTarget> Share(std::optional<SweepTarget> target);
    size_t Count() const { return _byHash.size(); }

private:
    std::unordered_multimap<size_t, std::weak_ptr<const SweepTarget>> _byHash;
    size_t _sizeAfterPrune = 0;
};

} // namespace engine::physics

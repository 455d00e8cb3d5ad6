#include "engine/physics/SharedTargets.h"

#include <algorithm>
#include <functional>

namespace engine::physics {

namespace {

// The kind, rounding and vertices: equal targets hash alike, and shapes that differ mostly differ there.
size_t Hash(const SweepTarget& t) {
    size_t h = std::hash<int>()(int(t.GetKind()));
    auto mix = [&h](float v) { h ^= std::hash<float>()(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(t.Rounding());
    for (const Vec3& v : t.Vertices()) {
        mix(v.x);
        mix(v.y);
        mix(v.z);
    }
    return h;
}

} // namespace

std::shared_ptr<const SweepTarget> SharedTargets::Share(std::optional<SweepTarget> target) {
    if (!target)
        return nullptr;
    const size_t h = Hash(*target);
    auto [first, last] = _byHash.equal_range(h);
    for (auto it = first; it != last; ++it)
        if (auto held = it->second.lock(); held && *held == *target)
            return held;
    // forget the targets no collider holds any more, now and then: the list stays about as long as the
    // world's distinct shapes
    if (_byHash.size() >= std::max<size_t>(64, _sizeAfterPrune * 2)) {
        std::erase_if(_byHash, [](const auto& entry) { return entry.second.expired(); });
        _sizeAfterPrune = _byHash.size();
    }
    auto made = std::make_shared<const SweepTarget>(std::move(*target));
    _byHash.emplace(h, made);
    return made;
}

} // namespace engine::physics

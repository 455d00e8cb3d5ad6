#include "engine/physics/PairTracker.h"

#include <algorithm>

namespace engine::physics {

PairTracker::Phase PairTracker::Touch(uint64_t key) {
    auto [it, inserted] = _pairs.try_emplace(key, _step);
    if (inserted)
        return Phase::Enter;
    // touched twice in one step (several manifolds of one pair) stays what it was at the first touch
    if (it->second == _step)
        return Phase::Stay;
    it->second = _step;
    return Phase::Stay;
}

std::vector<uint64_t> PairTracker::EndStep() {
    std::vector<uint64_t> gone;
    for (auto it = _pairs.begin(); it != _pairs.end();) {
        if (it->second != _step) {
            gone.push_back(it->first);
            it = _pairs.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(gone.begin(), gone.end()); // the same order on every run
    return gone;
}

std::vector<uint64_t> PairTracker::RemoveAll(int id) {
    std::vector<uint64_t> gone;
    for (auto it = _pairs.begin(); it != _pairs.end();) {
        if (First(it->first) == id || Second(it->first) == id) {
            gone.push_back(it->first);
            it = _pairs.erase(it);
        } else {
            ++it;
        }
    }
    return gone;
}

} // namespace engine::physics

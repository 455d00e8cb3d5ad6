#pragma once
// Enter / stay / exit bookkeeping of collider pairs, one entry per pair of instance ids. Each step the
// world marks the pairs it found touching; a pair seen for the first time is an enter, a pair seen again a
// stay, a known pair not seen in a step an exit.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine::physics {

class PairTracker {
public:
    enum class Phase { Enter, Stay };

    static uint64_t Key(int a, int b) {
        if (a > b)
            std::swap(a, b);
        return (uint64_t(uint32_t(a)) << 32) | uint32_t(b);
    }
    static int First(uint64_t key) { return int(uint32_t(key >> 32)); }
    static int Second(uint64_t key) { return int(uint32_t(key)); }

    void BeginStep() { ++_step; }
    Phase Touch(uint64_t key);               // marks the pair as touching in this step
    std::vector<uint64_t> EndStep();         // the pairs that stopped touching (now forgotten)
    std::vector<uint64_t> RemoveAll(int id); // forgets every pair of `id`, returning them
    bool Contains(uint64_t key) const { return _pairs.count(key) != 0; }
    size_t Count() const { return _pairs.size(); }

private:
    std::unordered_map<uint64_t, uint64_t> _pairs; // key -> last step seen
    uint64_t _step = 0;
};

} // namespace engine::physics

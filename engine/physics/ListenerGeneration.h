#pragma once
// Counts listener constructions and destructions process-wide. The physics world remembers which objects
// carry listeners between steps (finding out costs a dynamic_cast per component) and looks again whenever
// this count has moved, so a listener added at any time is heard from the next delivery on.
#include <atomic>
#include <cstdint>

namespace engine::physics {

inline std::atomic<uint64_t>& ListenerGeneration() {
    static std::atomic<uint64_t> generation{0};
    return generation;
}

inline void BumpListenerGeneration() {
    ListenerGeneration().fetch_add(1, std::memory_order_relaxed);
}

} // namespace engine::physics

#include "engine/core/Random.h"

namespace engine {

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    // draw in 64 bits so the span never overflows
    uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    uint64_t r = _engine() % span;
    return int(int64_t(min) + int64_t(r));
}

float Random::Value() {
    // 24 bits of mantissa over [0, 2^24] inclusive, so both 0 and 1 can come out
    uint64_t r = _engine() % ((1u << 24) + 1);
    return float(double(r) / double(1u << 24));
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

} // namespace engine

#pragma once
// The game's one seedable random generator.
//  Range(int min, int max): min inclusive, max exclusive; min when max <= min.
//  Range(float min, float max): both inclusive.  Value(): 0..1 both inclusive.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 12345) { Seed(seed); }
    void Seed(uint64_t seed) {
        _seed = seed;
        _engine.seed(seed);
    }
    uint64_t GetSeed() const { return _seed; }

    int Range(int min, int max);
    float Range(float min, float max);
    float Value();
    bool Chance(float probability01) { return Value() < probability01; }

private:
    uint64_t _seed = 0;
    std::mt19937_64 _engine;
};

} // namespace engine

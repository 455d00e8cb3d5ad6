#pragma once
// The symmetric 32 x 32 matrix of layers that may touch. Every pair collides until switched off.
// Queries never read it: they use only their own layer mask (bit n = layer n).
#include <array>
#include <cstdint>

namespace engine::physics {

inline constexpr int LayerCount = 32;
inline constexpr uint32_t AllLayers = 0xffffffffu;

class LayerMatrix {
public:
    LayerMatrix() { _rows.fill(AllLayers); }

    void Set(int a, int b, bool collide);
    bool Collide(int a, int b) const;
    uint32_t Row(int layer) const; // mask of the layers `layer` collides with

private:
    static bool Valid(int layer) { return layer >= 0 && layer < LayerCount; }
    std::array<uint32_t, LayerCount> _rows{};
};

} // namespace engine::physics

/*
 * Keeps layer collision as one bit mask per layer, written in mirrored pairs so either row gives
 * the same answer.
 */
#include "engine/physics/LayerMatrix.h"

#include "engine/core/Assert.h"

namespace engine::physics {

void LayerMatrix::Set(int a, int b, bool collide) {
    if (!HD_CHECK(Valid(a) && Valid(b), "layer out of 0..31"))
        return;
    // Set(3, 5, false) clears bit 5 of row 3 and bit 3 of row 5.
    if (collide) {
        _rows[a] |= 1u << b;
        _rows[b] |= 1u << a;
    } else {
        _rows[a] &= ~(1u << b);
        _rows[b] &= ~(1u << a);
    }
}

bool LayerMatrix::Collide(int a, int b) const {
    if (!Valid(a) || !Valid(b))
        return false;
    return (_rows[a] >> b) & 1u;
}

uint32_t LayerMatrix::Row(int layer) const {
    return Valid(layer) ? _rows[layer] : 0u;
}

} // namespace engine::physics

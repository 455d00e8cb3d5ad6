#pragma once
// One tile's record: its cell in the grid, where it was laid out, and the id of the live tile.
#include "engine/core/Math.h"

namespace game::Grid {

struct HexCell {
    int x = 0; // column, 0 .. Width - 1
    int y = 0; // row, 0 .. Height - 1
    bool operator==(const HexCell&) const = default;
};

struct HexData {
    // The live tile's GridPart instance id (set when the scene is built; bots find a tile's record by it).
    int InstanceID = 0;
    HexCell Id;
    engine::Vec3 Pos{0, 0, 0}; // world position when the grid was laid out
    // true when a rise completes, false when a sink completes (written only)
    bool IsLiftedUp = true;
};

} // namespace game::Grid

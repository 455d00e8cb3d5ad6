#pragma once
// Lays out the arena of the scene "Main": a rectangle of hexagonal tiles (pointy side along +Z, odd rows
// shifted by half a column) under the object "Grid" with its GridGenerator, and the object "GridData"
// with its GridDataContainer and marker points. The layout is code, not a data file: its few numbers
// are below and explained in docs/arena-and-car.md.
#include "engine/core/Math.h"

#include <vector>

namespace engine::scene {
class World;
}

namespace game::Grid {

class GridGenerator;
class GridDataContainer;

struct ArenaLayout {
    int Columns = 16;         // Width
    int Rows = 18;            // Height
    float TileRadius = 0.98f; // centre to corner of the visible prism
    float TileHeight = 0.8f;  // the top face is at y = 0
    float Spacing = 1.04f;    // centre distance as a factor of a touching layout
    float SpawnRing = 6.5f;   // spawn points lie on this ring around the middle
    int SpawnCount = 8;
    int CornerInset = 2;        // corner points this many cells in from the edges
    float MarkerHeight = 0.55f; // markers stand this high above the floor (a car's sphere centre)

    float ColumnStep() const;                       // x distance of neighbouring columns
    float RowStep() const;                          // z distance of neighbouring rows
    engine::Vec3 CellCentre(int x, int y) const;    // the tile's top centre
    engine::Vec3 Snap(const engine::Vec3& p) const; // the top centre of the tile nearest to p (x, z)

    // The marker points' floor positions (y = 0), as the builder places them (raised by MarkerHeight):
    // without a world, so the levels catalogue can keep its objects off them when it loads.
    engine::Vec3 MiddlePosition() const;
    std::vector<engine::Vec3> SpawnPositions() const;
    std::vector<engine::Vec3> CornerPositions() const;
    // The floor's extent on x and z: the outer edges of the outermost tiles' centres' cells.
    float HalfWidth() const;
    float HalfDepth() const;
};

struct Arena {
    GridGenerator* Generator = nullptr;
    GridDataContainer* Data = nullptr;
};

class ArenaBuilder {
public:
    // Builds the grid and its markers into `world`; without a physics world in the world's systems the
    // tiles are still built (their colliders join a physics world when there is one).
    static Arena Build(engine::scene::World& world, const ArenaLayout& layout = {});
};

} // namespace game::Grid

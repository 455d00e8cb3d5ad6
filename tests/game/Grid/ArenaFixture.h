#pragma once
// A small arena in a headless TestWorld: a few tiles, their grid and markers, as the game builds them.
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/Grid/ArenaBuilder.h"
#include "game/Grid/GridDataContainer.h"
#include "game/Grid/GridPart.h"
#include "tests/support/TestWorld.h"

namespace arenatest {

inline game::Grid::ArenaLayout SmallLayout(int columns = 3, int rows = 3) {
    game::Grid::ArenaLayout layout;
    layout.Columns = columns;
    layout.Rows = rows;
    layout.SpawnRing = 1.0f;
    layout.SpawnCount = 6;
    layout.CornerInset = 0;
    return layout;
}

struct ArenaFixture {
    tests::support::TestWorld tw;
    game::Grid::Arena arena;

    explicit ArenaFixture(game::Grid::ArenaLayout layout = SmallLayout()) {
        arena = game::Grid::ArenaBuilder::Build(tw.World(), layout);
        tw.Step(); // tiles start (origin heights)
    }
    game::Grid::GridPart& Tile(size_t i) { return *arena.Data->GridParts().at(i); }
    float Height(game::Grid::GridPart& t) { return t.Rigidbody()->Position().y; }
};

} // namespace arenatest

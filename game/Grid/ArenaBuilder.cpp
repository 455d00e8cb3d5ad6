/*
 * Turns a few layout numbers into a playable arena. The layout functions are pure arithmetic over
 * cells and need no world. Build lays each tile from CellCentre, then raises the marker positions
 * by MarkerHeight. It fills in the tiles, the generator and the data container while activation is
 * held, so that when their hooks run the tiles are complete and the generator already knows its
 * container.
 */
#include "game/Grid/ArenaBuilder.h"

#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/HexPrism.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "game/Grid/GridDataContainer.h"
#include "game/Grid/GridGenerator.h"
#include "game/Grid/GridPart.h"
#include "game/Grid/Point.h"
#include "game/Grid/Water.h"
#include "game/Utils/Layers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace game::Grid {

using namespace engine;
namespace Layers = game::Utils::Layers;

// Corner-up hexagons are sqrt(3) radii wide, so touching columns lie that far apart and Spacing
// opens the gap: 1.732 * 0.98 * 1.04 is about 1.765 by default.
float ArenaLayout::ColumnStep() const {
    return std::sqrt(3.0f) * TileRadius * Spacing;
}
// Rows interlock, so they advance by 1.5 radii and not by a full 2: about 1.529 by default.
float ArenaLayout::RowStep() const {
    return 1.5f * TileRadius * Spacing;
}
// Odd rows move right by half a column, and the extra -0.25 shares that shift between both sides
// so the whole floor stays centred on x = 0. With 16 columns, cell (0, 0) lies at -7.75 steps and
// cell (15, 1) at +7.75.
Vec3 ArenaLayout::CellCentre(int x, int y) const {
    float cx = (float(x) - float(Columns - 1) * 0.5f + ((y & 1) ? 0.5f : 0.0f) - 0.25f) * ColumnStep();
    float cz = (float(y) - float(Rows - 1) * 0.5f) * RowStep();
    return {cx, 0.0f, cz};
}

// markers stand on tile centres, never on a gap
Vec3 ArenaLayout::Snap(const Vec3& p) const {
    // The height of p plays no part. The strict comparison below keeps the first of equally near
    // tiles, in row order, and a layout without cells yields the origin.
    Vec3 best{0};
    float bestD = std::numeric_limits<float>::max();
    for (int y = 0; y < Rows; ++y)
        for (int x = 0; x < Columns; ++x) {
            Vec3 c = CellCentre(x, y);
            float d = (c.x - p.x) * (c.x - p.x) + (c.z - p.z) * (c.z - p.z);
            if (d < bestD) {
                bestD = d;
                best = c;
            }
        }
    return best;
}

// With an even number of rows no tile is centred on the origin. By default cells (8, 8) and (7, 9)
// are equally near, and the scan order picks (8, 8), at about (0.44, 0, -0.76).
Vec3 ArenaLayout::MiddlePosition() const {
    return Snap({0, 0, 0});
}

std::vector<Vec3> ArenaLayout::SpawnPositions() const {
    std::vector<Vec3> spawns;
    const Vec3 middle = MiddlePosition();
    for (int i = 0; i < SpawnCount; ++i) {
        // Starts at +Z and goes round in equal steps, 45 degrees for 8 spawns. Snapping then moves
        // each point to a tile centre, so its distance from the middle is only roughly SpawnRing.
        // Nothing removes duplicates: a small ring or a high count can put two spawns on one tile.
        float a = (float(i) / float(SpawnCount)) * 2.0f * math::Pi + math::Pi * 0.5f;
        spawns.push_back(Snap(middle + Vec3(std::cos(a), 0, std::sin(a)) * SpawnRing));
    }
    return spawns;
}

std::vector<Vec3> ArenaLayout::CornerPositions() const {
    const int in = CornerInset;
    // Goes round the rectangle; by default the cells are (2, 2), (13, 2), (13, 15) and (2, 15).
    // The inset is not clamped, so it must stay smaller than both grid dimensions.
    const int cells[4][2] = {
        {in, in}, {Columns - 1 - in, in}, {Columns - 1 - in, Rows - 1 - in}, {in, Rows - 1 - in}};
    std::vector<Vec3> corners;
    for (const auto& cell : cells)
        corners.push_back(CellCentre(cell[0], cell[1]));
    return corners;
}

// The outermost centres lie 7.75 steps out by default and half a tile cell follows, which gives
// 8.25 steps, about 14.56.
float ArenaLayout::HalfWidth() const {
    return (float(Columns) * 0.5f + 0.25f) * ColumnStep();
}

float ArenaLayout::HalfDepth() const {
    return (float(Rows - 1) * 0.5f) * RowStep() + TileRadius;
}

namespace {

Point& MakePoint(scene::World& world, scene::Transform& parent, const std::string& name, const Vec3& pos) {
    scene::GameObject& go = world.CreateObject(name, &parent);
    go.GetTransform().SetPosition(pos);
    return go.AddComponent<Point>();
}

} // namespace

Arena ArenaBuilder::Build(scene::World& world, const ArenaLayout& layout) {
    Water::Place(world);
    // the grid's Awake needs its container: hold every hook until the whole arena is built
    auto hold = world.HoldActivation();
    if (auto* physics = world.Systems().Get<physics::PhysicsWorld>())
        game::Utils::ApplyLayerMatrix(*physics);

    // All tiles share these two materials and the one mesh, so a single tile's colour must never
    // be changed through the material itself.
    auto white = render::Material::Make("TileWhite", GridPart::White);
    auto red = render::Material::Make("TileRed", GridPart::Red);
    render::MeshPtr mesh = render::MeshBuilder::HexPrism(layout.TileRadius, layout.TileHeight, 0.07f);
    mesh->name = "HexTile";
    // the carrying floor is the visible prism; the tagged trigger reaches a little above it so the cars'
    // tile triggers (which dip a little below their sphere) meet it before the sphere touches the floor
    std::vector<Vec3> floorHull =
        physics::HexPrismPoints(layout.TileRadius, layout.TileHeight, layout.TileHeight * 0.5f);
    std::vector<Vec3> triggerHull = physics::HexPrismPoints(
        layout.TileRadius * 0.97f, layout.TileHeight + 0.1f, layout.TileHeight * 0.5f + 0.1f);

    scene::GameObject& gridObject = world.CreateObject("Grid");
    for (int y = 0; y < layout.Rows; ++y)
        for (int x = 0; x < layout.Columns; ++x) {
            Vec3 top = layout.CellCentre(x, y);
            scene::GameObject& tile = world.CreateObject("Hex_" + std::to_string(x) + "_" + std::to_string(y),
                                                         &gridObject.GetTransform());
            tile.SetTag(GridPart::Tag);
            tile.SetLayer(Layers::Floor);
            // The object sits at the middle of the prism's height, -0.4 by default, which puts the
            // top face at y = 0. The record's Pos below keeps this centre, not the top.
            tile.GetTransform().SetPosition(top - Vec3(0, layout.TileHeight * 0.5f, 0));
            auto& body = tile.AddComponent<physics::Rigidbody>();
            body.SetIsKinematic(true);
            body.SetUseGravity(false);
            auto& trigger = tile.AddComponent<physics::ConvexHullCollider>();
            trigger.SetPoints(triggerHull);
            trigger.SetIsTrigger(true);
            auto& renderer = tile.AddComponent<render::MeshRenderer>(mesh, white);

            // The solid floor is a separate child because GridPart is given just the trigger:
            // MakeRed switches that off while this collider goes on carrying cars.
            scene::GameObject& floor = world.CreateObject("Floor", &tile.GetTransform());
            floor.SetLayer(Layers::Floor);
            auto& floorCollider = floor.AddComponent<physics::ConvexHullCollider>();
            floorCollider.SetPoints(floorHull);
            floorCollider.SetFriction(0.4f);

            auto& part = tile.AddComponent<GridPart>();
            part.SetParts(&renderer, &trigger, &body);
            HexData data;
            data.Id = {x, y};
            data.Pos = tile.GetTransform().Position();
            data.InstanceID = part.InstanceId();
            part.SetupEditor(data);
        }
    auto& generator = gridObject.AddComponent<GridGenerator>();
    // Rows go first, since the generator reads its first size as Height. The last argument is the
    // half-column shift of odd rows.
    generator.SetLayout(layout.Rows, layout.Columns, layout.ColumnStep(), layout.RowStep(),
                        layout.ColumnStep() * 0.5f);
    generator.SetMaterials(red, white);

    scene::GameObject& dataObject = world.CreateObject("GridData");
    auto& data = dataObject.AddComponent<GridDataContainer>();
    scene::Transform& markers = dataObject.GetTransform();
    Vec3 lift{0, layout.MarkerHeight, 0};
    Point& middlePoint = MakePoint(world, markers, "MiddleSpawnPoint", layout.MiddlePosition() + lift);
    std::vector<Point*> spawns;
    std::vector<Vec3> spawnPositions = layout.SpawnPositions();
    for (size_t i = 0; i < spawnPositions.size(); ++i)
        spawns.push_back(
            &MakePoint(world, markers, "SpawnPoint_" + std::to_string(i), spawnPositions[i] + lift));
    std::vector<Point*> corners;
    std::vector<Vec3> cornerPositions = layout.CornerPositions();
    for (size_t i = 0; i < cornerPositions.size(); ++i)
        corners.push_back(
            &MakePoint(world, markers, "CornerPoint_" + std::to_string(i), cornerPositions[i] + lift));
    data.SetPoints(std::move(spawns), &middlePoint, std::move(corners));
    // Hands the container over before Awake can run, so Awake need not search the world for it.
    generator.Init(data);
    return {&generator, &data};
}

} // namespace game::Grid

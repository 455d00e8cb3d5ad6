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

float ArenaLayout::ColumnStep() const {
    return std::sqrt(3.0f) * TileRadius * Spacing;
}
float ArenaLayout::RowStep() const {
    return 1.5f * TileRadius * Spacing;
}
Vec3 ArenaLayout::CellCentre(int x, int y) const {
    float cx = (float(x) - float(Columns - 1) * 0.5f + ((y & 1) ? 0.5f : 0.0f) - 0.25f) * ColumnStep();
    float cz = (float(y) - float(Rows - 1) * 0.5f) * RowStep();
    return {cx, 0.0f, cz};
}

namespace {

Point& MakePoint(scene::World& world, scene::Transform& parent, const std::string& name, const Vec3& pos) {
    scene::GameObject& go = world.CreateObject(name, &parent);
    go.GetTransform().SetPosition(pos);
    return go.AddComponent<Point>();
}

// the tile whose centre is nearest to `p` (markers stand on tile centres, never on a gap)
Vec3 Snap(const ArenaLayout& layout, const Vec3& p) {
    Vec3 best{0};
    float bestD = std::numeric_limits<float>::max();
    for (int y = 0; y < layout.Rows; ++y)
        for (int x = 0; x < layout.Columns; ++x) {
            Vec3 c = layout.CellCentre(x, y);
            float d = (c.x - p.x) * (c.x - p.x) + (c.z - p.z) * (c.z - p.z);
            if (d < bestD) {
                bestD = d;
                best = c;
            }
        }
    return best;
}

} // namespace

Arena ArenaBuilder::Build(scene::World& world, const ArenaLayout& layout) {
    Water::Place(world);
    // the grid's Awake needs its container: hold every hook until the whole arena is built
    auto hold = world.HoldActivation();
    if (auto* physics = world.Systems().Get<physics::PhysicsWorld>())
        game::Utils::ApplyLayerMatrix(*physics);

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
            tile.GetTransform().SetPosition(top - Vec3(0, layout.TileHeight * 0.5f, 0));
            auto& body = tile.AddComponent<physics::Rigidbody>();
            body.SetIsKinematic(true);
            body.SetUseGravity(false);
            auto& trigger = tile.AddComponent<physics::ConvexHullCollider>();
            trigger.SetPoints(triggerHull);
            trigger.SetIsTrigger(true);
            auto& renderer = tile.AddComponent<render::MeshRenderer>(mesh, white);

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
    generator.SetLayout(layout.Rows, layout.Columns, layout.ColumnStep(), layout.RowStep(),
                        layout.ColumnStep() * 0.5f);
    generator.SetMaterials(red, white);

    scene::GameObject& dataObject = world.CreateObject("GridData");
    auto& data = dataObject.AddComponent<GridDataContainer>();
    scene::Transform& markers = dataObject.GetTransform();
    Vec3 lift{0, layout.MarkerHeight, 0};
    Vec3 middle = Snap(layout, {0, 0, 0});
    Point& middlePoint = MakePoint(world, markers, "MiddleSpawnPoint", middle + lift);
    std::vector<Point*> spawns;
    for (int i = 0; i < layout.SpawnCount; ++i) {
        float a = (float(i) / float(layout.SpawnCount)) * 2.0f * math::Pi + math::Pi * 0.5f;
        Vec3 at = Snap(layout, middle + Vec3(std::cos(a), 0, std::sin(a)) * layout.SpawnRing);
        spawns.push_back(&MakePoint(world, markers, "SpawnPoint_" + std::to_string(i), at + lift));
    }
    std::vector<Point*> corners;
    int in = layout.CornerInset;
    const int cells[4][2] = {{in, in},
                             {layout.Columns - 1 - in, in},
                             {layout.Columns - 1 - in, layout.Rows - 1 - in},
                             {in, layout.Rows - 1 - in}};
    for (int i = 0; i < 4; ++i)
        corners.push_back(&MakePoint(world, markers, "CornerPoint_" + std::to_string(i),
                                     layout.CellCentre(cells[i][0], cells[i][1]) + lift));
    data.SetPoints(std::move(spawns), &middlePoint, std::move(corners));
    generator.Init(data);
    return {&generator, &data};
}

} // namespace game::Grid

/*
 * Assembles a car from simple shapes: a painted body with details and lights, four wheels, exhaust
 * smoke and skid trails. The meshes and materials are made on first use and then shared, so a car
 * adds only scene objects, renderers and its own paint colour. Build creates the hierarchy from
 * the top down, since each child needs its parent, and returns pointers to the parts that other
 * code moves or repaints. Body and wheels are siblings under Model, so tilting the body leaves the
 * wheels where they are.
 */
#include "game/Vehicle/CarModel.h"

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/World.h"

namespace game::Vehicle {

using namespace engine;
using render::MeshBuilder;
using render::MeshPart;

namespace {

// Placement of one part inside a merged mesh: a move and an optional turn, never a scale.
Mat4 At(const Vec3& p, const Quat& q = math::Identity()) {
    return math::TRS(p, q, math::One);
}

// One mesh per renderer: parts are merged where they can share a material and move together. The
// wheel is apart because it turns, and the lights because they have a material and shadow setting
// of their own.
struct SharedMeshes {
    render::MeshPtr paint, details, lights, wheel;
    render::MaterialPtr paintMaterial, detailMaterial, lightMaterial;
};

// Built once: every car of the run shares its meshes and materials (one instanced batch per part).
const SharedMeshes& Meshes() {
    // A function-local static is initialised by the first call only and lives until the program
    // ends. Changing one of these meshes or materials later would change every car.
    static const SharedMeshes m = [] {
        SharedMeshes s;
        const float y = CarModel::GroundY;
        // The single shapes are only ingredients: Merge gets raw pointers to them, so these owners
        // must stay alive until the merges that use them are done. `post` is used by the details
        // further down.
        auto chassis = MeshBuilder::RoundedBox({1.0f, 0.3f, 1.72f}, 0.11f, 3);
        auto hood = MeshBuilder::RoundedBox({0.9f, 0.08f, 0.55f}, 0.04f, 2);
        auto cabin = MeshBuilder::RoundedBox({0.8f, 0.3f, 0.86f}, 0.12f, 3);
        auto wing = MeshBuilder::RoundedBox({0.92f, 0.04f, 0.18f}, 0.02f, 2);
        auto post = MeshBuilder::Box({0.05f, 0.12f, 0.05f});
        s.paint = MeshBuilder::Merge({
            {chassis.get(), At({0, y + 0.36f, 0}), Color::White()},
            {hood.get(), At({0, y + 0.52f, 0.5f}), Color(0.92f, 0.92f, 0.92f, 1)},
            {cabin.get(), At({0, y + 0.62f, -0.14f}), Color::White()},
            {wing.get(), At({0, y + 0.66f, -0.76f}), Color::White()},
        });
        s.paint->name = "CarPaint";

        // Both panes pass through the cabin and show only where they are larger. The side glass is
        // 0.84 wide against the cabin's 0.8, so it stands out 0.02 on each side; the front glass
        // is 0.9 long against 0.86 and does the same at front and back. Making the cabin larger
        // without them would swallow the windows.
        auto sideGlass = MeshBuilder::RoundedBox({0.84f, 0.17f, 0.7f}, 0.05f, 2);
        auto frontGlass = MeshBuilder::RoundedBox({0.72f, 0.17f, 0.9f}, 0.05f, 2);
        auto bumper = MeshBuilder::RoundedBox({1.04f, 0.12f, 0.12f}, 0.05f, 2);
        auto grille = MeshBuilder::Box({0.5f, 0.08f, 0.03f});
        Color glass = Color::FromHex(0x1c2a3a), trim = Color::FromHex(0x2b2b30);
        s.details = MeshBuilder::Merge({
            {sideGlass.get(), At({0, y + 0.66f, -0.16f}), glass},
            {frontGlass.get(), At({0, y + 0.66f, -0.14f}), glass},
            {bumper.get(), At({0, y + 0.24f, 0.86f}), trim},
            {bumper.get(), At({0, y + 0.24f, -0.86f}), trim},
            {grille.get(), At({0, y + 0.38f, 0.87f}), trim},
            {post.get(), At({0.3f, y + 0.58f, -0.76f}), trim},
            {post.get(), At({-0.3f, y + 0.58f, -0.76f}), trim},
        });
        s.details->name = "CarDetails";

        // At z = 0.865 and 0.04 deep, a lamp reaches 0.885, just past the chassis end at 0.86, so
        // it is not buried in the body.
        auto lamp = MeshBuilder::RoundedBox({0.2f, 0.08f, 0.04f}, 0.02f, 2);
        Color head = Color::FromHex(0xfff4c2), tail = Color::FromHex(0xff2a2a);
        s.lights = MeshBuilder::Merge({
            {lamp.get(), At({0.33f, y + 0.42f, 0.865f}), head},
            {lamp.get(), At({-0.33f, y + 0.42f, 0.865f}), head},
            {lamp.get(), At({0.33f, y + 0.42f, -0.865f}), tail},
            {lamp.get(), At({-0.33f, y + 0.42f, -0.865f}), tail},
        });
        s.lights->name = "CarLights";

        // Each piece is slightly wider than the one before (0.2, 0.21, 0.215), so the hub shows on
        // the tyre's side and the spoke on the hub's. The axle runs along X.
        auto tyre = MeshBuilder::Wheel(CarModel::WheelRadius, 0.2f, 16);
        auto hub = MeshBuilder::Wheel(0.12f, 0.21f, 10);
        auto cap = MeshBuilder::Box({0.215f, 0.05f, 0.05f}); // a spoke: shows the wheel turning
        s.wheel = MeshBuilder::Merge({
            {tyre.get(), At({0, 0, 0}), Color::FromHex(0x222226)},
            {hub.get(), At({0, 0, 0}), Color::FromHex(0xc9ccd4)},
            {cap.get(), At({0, 0, 0}), Color::FromHex(0x7d818c)},
        });
        s.wheel->name = "CarWheel";

        s.paintMaterial = render::Material::Make("CarPaint", Color::White());
        s.detailMaterial = render::Material::Make("CarDetails", Color::White());
        s.lightMaterial = render::Material::Make("CarLights", Color::White(), false);
        return s;
    }();
    return m;
}

scene::Transform& Child(scene::World& world, scene::Transform& parent, const char* name, const Vec3& local) {
    scene::GameObject& go = world.CreateObject(name, &parent);
    go.GetTransform().SetLocalPosition(local);
    return go.GetTransform();
}

// The wheel sits at its parent's origin, so the parent alone decides where it is and the wheel can
// roll about its own centre.
scene::Transform& Wheel(scene::World& world, scene::Transform& parent, const char* name) {
    scene::Transform& t = Child(world, parent, name, {0, 0, 0});
    const SharedMeshes& m = Meshes();
    t.GetGameObject().AddComponent<render::MeshRenderer>(m.wheel, m.detailMaterial);
    return t;
}

} // namespace

// The world owns all the objects created here; the returned parts are plain pointers, good only
// while those objects exist.
CarModelParts CarModel::Build(scene::World& world, scene::Transform& parent, float modelHeight,
                              const Color& paint, scene::Transform& effectsParent) {
    const SharedMeshes& m = Meshes();
    CarModelParts parts;
    parts.Model = &Child(world, parent, "Model", {0, modelHeight, 0});
    parts.Body = &Child(world, *parts.Model, "Body", {0, 0, 0});
    auto& paintRenderer =
        parts.Body->GetGameObject().AddComponent<render::MeshRenderer>(m.paint, m.paintMaterial);
    // The paint goes into this renderer's property block, since setting it on the shared material
    // would repaint all cars.
    render::PropertyBlock block;
    block.SetColor(render::PropertyBlock::ColorId(), paint);
    paintRenderer.SetPropertyBlock(block);
    parts.Paint = &paintRenderer;
    Child(world, *parts.Body, "Details", {0, 0, 0})
        .GetGameObject()
        .AddComponent<render::MeshRenderer>(m.details, m.detailMaterial);
    auto& lights = Child(world, *parts.Body, "Lights", {0, 0, 0})
                       .GetGameObject()
                       .AddComponent<render::MeshRenderer>(m.lights, m.lightMaterial);
    lights.SetCastShadows(false);

    // Placing the wheel centres one radius above GroundY makes the tyres touch the ground exactly
    // there. Changing the radius moves the centres along with it.
    const float wx = 0.5f, wz = 0.56f, wy = GroundY + WheelRadius;
    // Each front wheel hangs on a pivot of its own, so steering can turn the pivot while the wheel
    // rolls, without mixing the two rotations.
    scene::Transform& pivotLeft = Child(world, *parts.Model, "FrontLeftPivot", {-wx, wy, wz});
    scene::Transform& pivotRight = Child(world, *parts.Model, "FrontRightPivot", {wx, wy, wz});
    parts.FrontLeftWheel = &Wheel(world, pivotLeft, "FrontLeftWheel");
    parts.FrontRightWheel = &Wheel(world, pivotRight, "FrontRightWheel");
    parts.BackLeftWheel =
        &Wheel(world, Child(world, *parts.Model, "BackLeftAxle", {-wx, wy, -wz}), "BackLeftWheel");
    parts.BackRightWheel =
        &Wheel(world, Child(world, *parts.Model, "BackRightAxle", {wx, wy, -wz}), "BackRightWheel");

    // exhaust smoke out of the back, and a skid mark behind each back wheel
    scene::Transform& exhaust =
        Child(world, effectsParent, "Exhaust", {-0.3f, modelHeight + GroundY + 0.25f, -0.92f});
    exhaust.SetLocalRotation(math::FromToRotation(math::Up, Vec3(0, 0.35f, -1)));
    render::ParticleSettings smoke;
    // At 28 particles a second living 0.7 s, about 20 exist at once, well below the limit of 60.
    smoke.rateOverTime = 28;
    smoke.startLifetime = 0.7f;
    smoke.startSpeed = 1.2f;
    smoke.startSize = 0.22f;
    smoke.endSize = 0.55f;
    smoke.coneAngle = 18;
    smoke.startColor = Color(0.85f, 0.85f, 0.88f, 0.55f);
    smoke.endColor = Color(0.95f, 0.95f, 0.97f, 0);
    smoke.maxParticles = 60;
    smoke.playOnEnable = false;
    exhaust.GetGameObject().AddComponent<render::ParticleSystem>(smoke);
    // Same x and z as the back wheels, so the marks start under the tyres; negative x is the left
    // side.
    for (float x : {-wx, wx}) {
        scene::Transform& skid = Child(world, effectsParent, x < 0 ? "SkidLeft" : "SkidRight",
                                       {x, modelHeight + GroundY + 0.02f, -wz});
        auto& trail = skid.GetGameObject().AddComponent<render::TrailRenderer>();
        // A mark's length follows from the speed: at 10 units a second, 1.2 s leaves a mark 12
        // units long, fading to clear at its end.
        trail.time = 1.2f;
        trail.startWidth = 0.16f;
        trail.endWidth = 0.16f;
        trail.startColor = Color(0.12f, 0.12f, 0.14f, 0.7f);
        trail.endColor = Color(0.12f, 0.12f, 0.14f, 0);
        // Off from the start, so a new car draws no mark while it is being put in place.
        trail.SetEmitting(false);
    }
    return parts;
}

} // namespace game::Vehicle

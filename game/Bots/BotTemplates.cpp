#include "game/Bots/BotTemplates.h"

#include "engine/core/Color.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PropertyBlock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/scene/World.h"
#include "game/Bots/Bot.h"
#include "game/Bots/BotMovementSensors.h"
#include "game/Bots/BotWheelVisual.h"
#include "game/Bots/SkinSlot.h"
#include "game/Core/GridTrigger.h"
#include "game/Customization/BodyDesigns.h"
#include "game/Customization/Skin.h"
#include "game/Utils/CollisionCollider.h"
#include "game/Utils/Layers.h"

#include <array>
#include <memory>

namespace game::Bots {

using namespace engine;
using render::MeshBuilder;
using render::MeshPart;
namespace Layers = game::Utils::Layers;

namespace {

constexpr float Ground = BotRig::PivotBelowGround;          // wheel contact height above the pivot
constexpr float WheelCentre = Ground + BotRig::WheelRadius; // at rest
constexpr float SuspensionTop = WheelCentre + 0.085f;       // the wheel hangs this far at rest
// bodies sit 0.5 below their slot with their tyres' contact 0.1 above their origin
constexpr float SkinSlotHeight = Ground - game::Customization::BodyDesign::GroundY - SkinSlot::BodyPlace.y;

// One look: the painted shell (tinted per bot) and the fixed-colour details (glass, lights, trim).
struct Look {
    render::MeshPtr paint;
    render::MeshPtr details;
    std::vector<Color> palette;
};

Mat4 At(const Vec3& p, const Vec3& euler = Vec3(0)) {
    return math::TRS(p, math::Euler(euler), math::One);
}

const Color Glass{0.55f, 0.78f, 0.95f, 1};
const Color Light{1.0f, 0.95f, 0.75f, 1};
const Color Tail{0.95f, 0.2f, 0.2f, 1};
const Color Trim{0.16f, 0.17f, 0.2f, 1};
const Color Chrome{0.85f, 0.87f, 0.9f, 1};

Look MakeRacer() {
    auto shell = MeshBuilder::RoundedBox({0.92f, 0.28f, 1.72f}, 0.12f, 3);
    auto nose = MeshBuilder::RoundedBox({0.8f, 0.16f, 0.5f}, 0.07f, 2);
    auto cabin = MeshBuilder::RoundedBox({0.66f, 0.26f, 0.72f}, 0.12f, 3);
    auto wing = MeshBuilder::Box({0.96f, 0.05f, 0.24f});
    auto post = MeshBuilder::Box({0.05f, 0.18f, 0.06f});
    auto lamp = MeshBuilder::Box({0.2f, 0.07f, 0.04f});
    auto stripe = MeshBuilder::Box({0.18f, 0.02f, 1.2f});
    Look look;
    look.paint = MeshBuilder::Merge({
        {shell.get(), At({0, 0.56f, 0}), Color::White()},
        {nose.get(), At({0, 0.5f, 0.78f}, {-8, 0, 0}), Color::White()},
        {wing.get(), At({0, 0.92f, -0.76f}), Color::White()},
    });
    look.details = MeshBuilder::Merge({
        {cabin.get(), At({0, 0.8f, -0.12f}), Glass},
        {post.get(), At({-0.3f, 0.8f, -0.76f}), Trim},
        {post.get(), At({0.3f, 0.8f, -0.76f}), Trim},
        {lamp.get(), At({-0.28f, 0.58f, 0.87f}), Light},
        {lamp.get(), At({0.28f, 0.58f, 0.87f}), Light},
        {lamp.get(), At({-0.3f, 0.6f, -0.87f}), Tail},
        {lamp.get(), At({0.3f, 0.6f, -0.87f}), Tail},
        {stripe.get(), At({0, 0.71f, 0.1f}), Color::White()},
    });
    look.palette = {Color::FromHex(0xff6b35), Color::FromHex(0xee4266), Color::FromHex(0xffd23f)};
    return look;
}

Look MakeBuggy() {
    auto tub = MeshBuilder::RoundedBox({0.8f, 0.22f, 1.45f}, 0.1f, 3);
    auto hood = MeshBuilder::RoundedBox({0.7f, 0.14f, 0.45f}, 0.06f, 2);
    auto bar = MeshBuilder::Box({0.06f, 0.42f, 0.06f});
    auto roof = MeshBuilder::Box({0.66f, 0.05f, 0.62f});
    auto seat = MeshBuilder::RoundedBox({0.5f, 0.3f, 0.3f}, 0.08f, 2);
    auto lamp = MeshBuilder::Sphere(0.07f, 10);
    auto exhaust = MeshBuilder::Cylinder(0.05f, 0.35f, 10);
    Look look;
    look.paint = MeshBuilder::Merge({
        {tub.get(), At({0, 0.52f, 0}), Color::White()},
        {hood.get(), At({0, 0.64f, 0.55f}, {-10, 0, 0}), Color::White()},
        {roof.get(), At({0, 1.1f, -0.15f}), Color::White()},
    });
    std::vector<MeshPart> details = {
        {seat.get(), At({0, 0.72f, -0.25f}), Trim},
        {lamp.get(), At({-0.24f, 0.74f, 0.74f}), Light},
        {lamp.get(), At({0.24f, 0.74f, 0.74f}), Light},
        {exhaust.get(), At({0.3f, 0.66f, -0.78f}, {70, 0, 0}), Chrome},
    };
    for (float x : {-0.3f, 0.3f})
        for (float z : {-0.43f, 0.13f})
            details.push_back({bar.get(), At({x, 0.87f, z}), Trim});
    look.details = MeshBuilder::Merge(details);
    look.palette = {Color::FromHex(0x3bceac), Color::FromHex(0x0ead69), Color::FromHex(0x2f8cff)};
    return look;
}

Look MakeHauler() {
    auto base = MeshBuilder::RoundedBox({0.98f, 0.3f, 1.74f}, 0.08f, 2);
    auto cab = MeshBuilder::RoundedBox({0.94f, 0.42f, 0.6f}, 0.1f, 3);
    auto cargo = MeshBuilder::RoundedBox({0.94f, 0.46f, 0.92f}, 0.05f, 2);
    auto window = MeshBuilder::Box({0.8f, 0.2f, 0.04f});
    auto bumper = MeshBuilder::Box({1.0f, 0.1f, 0.1f});
    auto lamp = MeshBuilder::Box({0.16f, 0.1f, 0.04f});
    auto rib = MeshBuilder::Box({0.96f, 0.03f, 0.04f});
    Look look;
    look.paint = MeshBuilder::Merge({
        {base.get(), At({0, 0.56f, 0}), Color::White()},
        {cab.get(), At({0, 0.92f, 0.5f}), Color::White()},
    });
    look.details = MeshBuilder::Merge({
        {cargo.get(), At({0, 0.95f, -0.36f}), Chrome},
        {rib.get(), At({0, 0.95f, -0.36f}), Trim},
        {rib.get(), At({0, 1.1f, -0.36f}), Trim},
        {window.get(), At({0, 1.0f, 0.8f}), Glass},
        {bumper.get(), At({0, 0.46f, 0.88f}), Trim},
        {bumper.get(), At({0, 0.46f, -0.88f}), Trim},
        {lamp.get(), At({-0.34f, 0.6f, 0.88f}), Light},
        {lamp.get(), At({0.34f, 0.6f, 0.88f}), Light},
        {lamp.get(), At({-0.38f, 0.62f, -0.88f}), Tail},
        {lamp.get(), At({0.38f, 0.62f, -0.88f}), Tail},
    });
    look.palette = {Color::FromHex(0x7b2cbf), Color::FromHex(0xf4a261), Color::FromHex(0x6c757d)};
    return look;
}

struct Shared {
    render::MeshPtr wheel = MeshBuilder::Wheel(BotRig::WheelRadius, 0.22f, 18);
    render::MaterialPtr wheelMaterial = render::Material::Make("BotWheel", Color(0.17f, 0.17f, 0.19f, 1));
    render::MaterialPtr paint = render::Material::Make("BotPaint", Color::White());
    render::MaterialPtr details = render::Material::Make("BotDetails", Color::White());
};

physics::WheelCollider& AddWheel(scene::GameObject& root, const char* name, const Vec3& at,
                                 const Shared& shared) {
    scene::World& world = root.GetWorld();
    scene::GameObject& wheelObject = world.CreateObject(name, &root.GetTransform());
    wheelObject.SetLayer(Layers::Bot);
    wheelObject.GetTransform().SetLocalPosition(at);
    auto& wheel = wheelObject.AddComponent<physics::WheelCollider>();
    wheel.SetRadius(BotRig::WheelRadius);
    wheel.SetMass(BotRig::WheelMass);
    wheel.SetSuspensionDistance(BotRig::SuspensionDistance);
    wheel.SetSuspensionSpring({BotRig::Spring, BotRig::Damper, 0.5f});
    wheel.SetWheelDampingRate(0.0025f);
    auto grip = physics::WheelFrictionCurve::Forward();
    grip.stiffness = BotRig::ForwardGrip;
    wheel.SetForwardFriction(grip);
    auto side = physics::WheelFrictionCurve::Sideways();
    side.stiffness = BotRig::SideGrip;
    wheel.SetSidewaysFriction(side);

    scene::GameObject& visual = world.CreateObject(std::string(name) + "Visual", &root.GetTransform());
    visual.GetTransform().SetLocalPosition(at - Vec3(0, SuspensionTop - WheelCentre, 0));
    visual.AddComponent<render::MeshRenderer>(shared.wheel, shared.wheelMaterial);
    visual.AddComponent<BotWheelVisual>(&wheel);
    return wheel;
}

void BuildBot(scene::GameObject& root, const Look& look, const Shared& shared) {
    scene::World& world = root.GetWorld();
    root.SetTag("Bot");
    root.SetLayer(Layers::Bot);

    auto& body = root.AddComponent<physics::Rigidbody>();
    body.SetMass(BotRig::Mass);
    body.SetAngularDrag(0.6f);
    body.SetCenterOfMass({0, Ground + 0.1f, 0}); // low: a bot rarely rolls over
    auto& hull = root.AddComponent<physics::BoxCollider>();
    hull.SetSize({0.86f, 0.34f, 1.6f});
    hull.SetCenter({0, 0.62f, 0});
    hull.SetFriction(0.3f);
    auto& relay = root.AddComponent<game::Utils::CollisionCollider>();

    scene::GameObject& raycastPoint = world.CreateObject("RaycastPoint", &root.GetTransform());
    raycastPoint.GetTransform().SetLocalPosition({0, 2.0f, 0.9f});
    auto& sensors = root.AddComponent<BotMovementSensors>();
    // the dodge needs both far probes over a hole: with the far one at 8 units (multiplier 4) it saw the
    // floor beyond every sunk trail and the bot drove into the trail; at 3.2 and 4.8 they see a trail of
    // one or two tiles and the near-far spread is about a tile, so a single missing tile still reads as a
    // jump. The side probes keep their 2.4-unit reach (1 x 2.4) so near an edge they tell which way is open.
    BotSensorSettings reach;
    reach.forwardRaycastDistance = BotRig::ForwardRaycastDistance;
    reach.sideRaycastDistance = BotRig::SideRaycastDistance;
    reach.firstRayDistanceMultiplier = BotRig::FirstRayDistanceMultiplier;
    reach.secondRayDistanceMultiplier = BotRig::SecondRayDistanceMultiplier;
    reach.thirdRayDistanceMultiplier = BotRig::ThirdRayDistanceMultiplier;
    sensors.Setup(raycastPoint.GetTransform(), Layers::FloorMask,
                  Layers::Bit(Layers::Trampoline) | Layers::Bit(Layers::Wall), reach);

    // the tile trigger: a small box under the middle of the car (a long one would sink the tiles under the
    // car's tail before it has left them) reaching a little below the wheels to meet the tiles' triggers
    scene::GameObject& triggerObject = world.CreateObject("GridTrigger", &root.GetTransform());
    triggerObject.SetLayer(Layers::CarTrigger);
    auto& triggerBox = triggerObject.AddComponent<physics::BoxCollider>();
    triggerBox.SetIsTrigger(true);
    triggerBox.SetSize({0.5f, 1.3f, 0.5f}); // tall: a bot on its roof still sinks its tile and drops out
    triggerBox.SetCenter({0, Ground + 0.55f, 0});
    // and a flat box over the roof, a little wider than the body: it only meets the floor when the car lies
    // on its roof or side, and then sinks every tile the car rests on. With the small box alone a car on
    // its roof could bridge the one tile it sank and lie there until the tiles rose again.
    auto& roofBox = triggerObject.AddComponent<physics::BoxCollider>();
    roofBox.SetIsTrigger(true);
    roofBox.SetSize({1.0f, 0.2f, 1.5f});
    roofBox.SetCenter({0, 0.85f, 0});
    auto& gridTrigger = triggerObject.AddComponent<game::Core::GridTrigger>();

    const float x = BotRig::TrackWidth * 0.5f, z = BotRig::WheelBase * 0.5f;
    auto& fl = AddWheel(root, "WheelFL", {-x, SuspensionTop, z}, shared);
    auto& fr = AddWheel(root, "WheelFR", {x, SuspensionTop, z}, shared);
    auto& bl = AddWheel(root, "WheelBL", {-x, SuspensionTop, -z}, shared);
    auto& br = AddWheel(root, "WheelBR", {x, SuspensionTop, -z}, shared);

    // the skin slot: a body placed in it has its tyres' contact where the wheels touch the floor. The
    // template shows a placeholder body (not held by the slot; a level's dressing replaces it).
    scene::GameObject& slotObject = world.CreateObject("SkinSlot", &root.GetTransform());
    slotObject.GetTransform().SetLocalPosition({0, SkinSlotHeight, 0});
    auto& skinSlot = slotObject.AddComponent<SkinSlot>();
    scene::GameObject& placeholder = world.CreateObject("PlaceholderBody", &slotObject.GetTransform());
    placeholder.GetTransform().SetLocalPosition(
        {0, -SkinSlotHeight, 0}); // its meshes are in the root's frame
    auto& paint = placeholder.AddComponent<render::MeshRenderer>(look.paint, shared.paint);
    render::PropertyBlock block;
    block.SetColor(render::PropertyBlock::ColorId(),
                   look.palette[size_t(world.GetRandom().Range(0, int(look.palette.size())))]);
    paint.SetPropertyBlock(block);
    scene::GameObject& details = world.CreateObject("Details", &placeholder.GetTransform());
    details.AddComponent<render::MeshRenderer>(look.details, shared.details);
    game::Customization::Skin::Parts placeholderParts;
    placeholderParts.body = &placeholder.GetTransform();
    placeholderParts.model = &placeholder.GetTransform();
    placeholderParts.paint = &paint;
    placeholder.AddComponent<game::Customization::Skin>().SetParts(placeholderParts);

    auto& bot = root.AddComponent<Bot>();
    bot.SetParts({&body, &sensors, &gridTrigger, &relay, &skinSlot, &fl, &fr, &bl, &br});
}

} // namespace

const std::vector<std::string>& BotTemplates::Looks() {
    static const std::vector<std::string> looks = {"BotRacer", "BotBuggy", "BotHauler"};
    return looks;
}

void BotTemplates::Register(scene::TemplateRegistry& templates) {
    if (templates.Has(RandomLook))
        return;
    auto shared = std::make_shared<Shared>();
    auto looks =
        std::make_shared<std::array<Look, 3>>(std::array<Look, 3>{MakeRacer(), MakeBuggy(), MakeHauler()});
    for (size_t i = 0; i < looks->size(); ++i)
        templates.Register(Looks()[i], [shared, looks, i](scene::GameObject& root) {
            BuildBot(root, (*looks)[i], *shared);
        });
    templates.Register(RandomLook, [shared, looks](scene::GameObject& root) {
        size_t i = size_t(root.GetWorld().GetRandom().Range(0, int(looks->size())));
        BuildBot(root, (*looks)[i], *shared);
    });
}

} // namespace game::Bots

/*
 * Builds the placeable level objects in code: meshes and materials made once, then a builder per
 * template that assembles child objects with colliders, renderers and behaviours under a given
 * root. Register hands the builders to the template registry, while All describes the same
 * templates by name and floor footprint. Row and Ring feed both sides, so a coin layout and its
 * footprint change together. SetThrow adjusts a trampoline after it has been built.
 */
#include "game/Levels/LevelObjectTemplates.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/Bots/TrampolineWallTrigger.h"
#include "game/Levels/LevelObject.h"
#include "game/Levels/PickableMoney.h"
#include "game/Levels/Trampoline.h"
#include "game/Utils/Layers.h"

#include <cmath>
#include <memory>

namespace game::Levels {

using namespace engine;
using render::MeshBuilder;
using render::MeshPart;
using scene::GameObject;
namespace Layers = game::Utils::Layers;

namespace {

// PadSlope is how far the top face is drawn in on each side. Rising 0.14 over 0.16 gives edges of
// about 41 degrees.
constexpr float PadWidth = 2.2f, PadLength = 2.8f, PadHeight = 0.14f, PadSlope = 0.16f;
constexpr float RailWidth = 0.14f, RailHeight = 0.34f;
// The trigger is 0.13 wider than the visible coin, so a pick-up happens slightly before the car
// reaches the disc.
constexpr float CoinRadius = 0.32f, CoinTrigger = 0.45f;
constexpr float CoinSpin = 140.0f; // degrees a second (the spin's lerp fraction is 1 x deltaTime)

Mat4 At(const Vec3& p, const Quat& r = Quat(1, 0, 0, 0)) {
    return math::TRS(p, r, Vec3(1));
}

// Meshes and materials that all trampolines and coins share, so placing another object builds no
// new geometry.
struct Looks {
    render::MeshPtr pad, padMarks, rail, post, coin;
    render::MaterialPtr padMaterial = render::Material::Make("TrampolinePad", Color::FromHex(0x2a9df4));
    render::MaterialPtr marksMaterial =
        render::Material::Make("TrampolineMarks", Color::FromHex(0xffd23f), false);
    render::MaterialPtr railMaterial = render::Material::Make("TrampolineRail", Color::FromHex(0xff6b35));
    render::MaterialPtr coinMaterial = render::Material::Make("Coin", Color::FromHex(0xffc21a));

    Looks() {
        auto slab = MeshBuilder::RoundedBox({PadWidth, PadHeight, PadLength}, 0.06f, 2);
        auto band = MeshBuilder::Box({PadWidth - 0.3f, 0.02f, 0.12f});
        // The slab is raised by half its height to rest on y = 0. The band marks the entry end, at
        // z = -1.2, and its top stands slightly above the slab so the two faces do not flicker.
        // Parts are passed as raw pointers, so slab and band must live until Merge returns.
        pad = MeshBuilder::Merge({
            {slab.get(), At({0, PadHeight * 0.5f, 0}), Color::White()},
            {band.get(), At({0, PadHeight + 0.005f, -PadLength * 0.5f + 0.2f}), Color(0.85f, 0.93f, 1, 1)},
        });
        pad->name = "TrampolinePad";
        // two chevrons pointing along +z: what the throw follows
        auto stroke = MeshBuilder::Box({0.16f, 0.02f, 0.95f});
        // Each stroke is 0.95 long, centred 0.3 off the middle and turned 40 degrees inwards. Its
        // front end moves 0.475 x sin 40, about 0.3, towards the centre line, so the left and
        // right strokes meet in a tip that points along +z.
        std::vector<MeshPart> marks;
        for (float z : {-0.35f, 0.45f})
            for (float side : {-1.0f, 1.0f})
                marks.push_back({stroke.get(),
                                 At({side * 0.3f, PadHeight + 0.012f, z}, math::Euler(0, -side * 40.0f, 0)),
                                 Color::White()});
        padMarks = MeshBuilder::Merge(marks);
        padMarks->name = "TrampolineArrow";
        rail = MeshBuilder::RoundedBox({RailWidth, RailHeight, PadLength}, 0.05f, 2);
        rail->name = "TrampolineRail";
        post = MeshBuilder::RoundedBox({0.1f, 0.5f, 0.1f}, 0.04f, 2);
        post->name = "TrampolinePost";
        // a coin stands on its edge (its axis along z) and spins about the vertical axis
        auto disc = MeshBuilder::Cylinder(CoinRadius, 0.09f, 24);
        // The inner face is 0.02 thicker than the disc, so it stands out by 0.01 on both sides and
        // is not hidden inside it.
        auto face = MeshBuilder::Cylinder(CoinRadius * 0.68f, 0.11f, 24);
        const Quat upright = math::Euler(90, 0, 0);
        coin = MeshBuilder::Merge({
            {disc.get(), At({0, 0, 0}, upright), Color::White()},
            {face.get(), At({0, 0, 0}, upright), Color(1.0f, 0.9f, 0.55f, 1)},
        });
        coin->name = "Coin";
    }
};

// Built on the first call and kept until the program ends, so references to it stay valid.
const Looks& Shared() {
    static const Looks looks;
    return looks;
}

// The position is in the parent's frame, so the whole object follows when the root is moved or
// turned.
GameObject& Child(GameObject& parent, const std::string& name, const Vec3& at, int layer) {
    GameObject& child = parent.GetWorld().CreateObject(name, &parent.GetTransform());
    child.GetTransform().SetLocalPosition(at);
    child.SetLayer(layer);
    return child;
}

// Everything is laid out in the root's frame with the entry at -z and the throw towards +z.
void BuildTrampoline(GameObject& root) {
    const Looks& looks = Shared();
    root.AddComponent<LevelObject>();

    GameObject& pad = Child(root, "Pad", {0, 0, 0}, Layers::Floor);
    const float hx = PadWidth * 0.5f, hz = PadLength * 0.5f;
    auto& padCollider = pad.AddComponent<physics::ConvexHullCollider>();
    // The hull is a 2.2 x 2.8 base with a 1.88 x 2.48 top. The slanted sides let wheels climb the
    // pad, where a plain box would present a vertical step.
    padCollider.SetPoints({{-hx, 0, -hz},
                           {hx, 0, -hz},
                           {hx, 0, hz},
                           {-hx, 0, hz},
                           {-hx + PadSlope, PadHeight, -hz + PadSlope},
                           {hx - PadSlope, PadHeight, -hz + PadSlope},
                           {hx - PadSlope, PadHeight, hz - PadSlope},
                           {-hx + PadSlope, PadHeight, hz - PadSlope}});
    padCollider.SetFriction(0.4f);
    pad.AddComponent<render::MeshRenderer>(looks.pad, looks.padMaterial);
    Child(pad, "Arrow", {0, 0, 0}, Layers::Floor)
        .AddComponent<render::MeshRenderer>(looks.padMarks, looks.marksMaterial)
        .SetCastShadows(false);

    for (float side : {-1.0f, 1.0f}) {
        // The rail's centre is at 1.1 + 0.07 = 1.17, which puts its inner face flush with the
        // pad's edge.
        GameObject& rail = Child(root, side < 0 ? "RailLeft" : "RailRight",
                                 {side * (hx + RailWidth * 0.5f), RailHeight * 0.5f, 0}, Layers::Trampoline);
        rail.AddComponent<physics::BoxCollider>().SetSize({RailWidth, RailHeight, PadLength});
        rail.AddComponent<game::Bots::TrampolineWallTrigger>(false);
        rail.AddComponent<render::MeshRenderer>(looks.rail, looks.railMaterial);
        // thin posts at the entry: a bot heading for the pad drives past them rather than turning away
        GameObject& post = Child(root, side < 0 ? "PostLeft" : "PostRight",
                                 {side * (hx + RailWidth * 0.5f), 0.25f, -hz - 0.1f}, Layers::Trampoline);
        post.AddComponent<physics::BoxCollider>().SetSize({0.1f, 0.5f, 0.1f});
        // Posts and rails share a layer and a component, so this flag is what tells them apart:
        // true for a post, false for a rail.
        post.AddComponent<game::Bots::TrampolineWallTrigger>(true);
        post.AddComponent<render::MeshRenderer>(looks.post, looks.marksMaterial);
    }

    GameObject& direction = Child(root, "Direction", {0, PadHeight, 0}, Layers::Default);
    // A negative turn about x lifts the forward axis. At 42 degrees forward is about (0, 0.67,
    // 0.74), so the default force of 9 splits into roughly 6.0 up and 6.7 ahead.
    direction.GetTransform().SetLocalRotation(math::Euler(-LevelObjectTemplates::DefaultPitch, 0, 0));
    GameObject& volume = Child(root, "ThrowVolume", {0, PadHeight + 0.45f, 0}, Layers::TrampolineThrow);
    auto& trigger = volume.AddComponent<physics::BoxCollider>();
    trigger.SetIsTrigger(true);
    // The volume starts at the pad's top and reaches 0.9 above it. It is 0.15 short of the pad's
    // edge on each side, so touching a rail from outside does not set off a throw.
    trigger.SetSize({PadWidth - 0.3f, 0.9f, PadLength - 0.2f});
    volume.AddComponent<Trampoline>().Setup(LevelObjectTemplates::DefaultForce, direction.GetTransform());
}

void AddCoin(GameObject& root, int index, const Vec3& at) {
    const Looks& looks = Shared();
    // The coin object itself stays at floor level. Trigger and model are both raised by CoinHeight
    // and must stay matched. The model is a separate child, so it can spin without turning the
    // object that holds the trigger.
    GameObject& coin = Child(root, "Coin_" + std::to_string(index), at, Layers::Pickup);
    auto& trigger = coin.AddComponent<physics::SphereCollider>();
    trigger.SetIsTrigger(true);
    trigger.SetRadius(CoinTrigger);
    trigger.SetCenter({0, LevelObjectTemplates::CoinHeight, 0});
    GameObject& model = Child(coin, "Model", {0, LevelObjectTemplates::CoinHeight, 0}, Layers::Pickup);
    model.AddComponent<render::MeshRenderer>(looks.coin, looks.coinMaterial);
    coin.AddComponent<PickableMoney>().Setup(model.GetTransform(), CoinSpin, 1.0f);
}

void BuildCoins(GameObject& root, const std::vector<Vec3>& places) {
    root.AddComponent<LevelObject>();
    for (size_t i = 0; i < places.size(); ++i)
        AddCoin(root, int(i), places[i]);
}

std::vector<Vec3> Row() {
    std::vector<Vec3> places;
    // Centred on the root: z = -3, -1.5, 0, 1.5 and 3.
    for (int i = -2; i <= 2; ++i)
        places.push_back({0, 0, float(i) * 1.5f});
    return places;
}

std::vector<Vec3> Ring() {
    std::vector<Vec3> places;
    for (int i = 0; i < 8; ++i) {
        // Steps of 45 degrees, starting at (2.6, 0, 0). Neighbours are about 2 apart, so their
        // 0.45 triggers do not overlap.
        float a = float(i) * math::Pi * 0.25f;
        places.push_back({std::cos(a) * 2.6f, 0, std::sin(a) * 2.6f});
    }
    return places;
}

// Uses the trigger's radius rather than the visible coin's, so placement checks cover the whole
// pick-up area.
std::vector<FootprintCircle> CoinsFootprint(const std::vector<Vec3>& places) {
    std::vector<FootprintCircle> circles;
    circles.reserve(places.size());
    for (const Vec3& p : places)
        circles.push_back({{p.x, p.z}, CoinTrigger});
    return circles;
}

} // namespace

const std::vector<LevelObjectTemplateInfo>& LevelObjectTemplates::All() {
    // the pad with its rails, as three overlapping circles along its length
    static const std::vector<LevelObjectTemplateInfo> all = {
        {"Trampoline", {{{0, -0.8f}, 1.35f}, {{0, 0}, 1.35f}, {{0, 0.8f}, 1.35f}}, true},
        {"Coin", CoinsFootprint({{0, 0, 0}}), false},
        {"CoinRow", CoinsFootprint(Row()), false},
        {"CoinRing", CoinsFootprint(Ring()), false},
    };
    return all;
}

// The match is exact and case-sensitive, and an unknown name gives null. The pointer refers to the
// static list, so it stays valid.
const LevelObjectTemplateInfo* LevelObjectTemplates::Find(std::string_view name) {
    for (const auto& info : All())
        if (info.Name == name)
            return &info;
    return nullptr;
}

void LevelObjectTemplates::Register(scene::TemplateRegistry& templates) {
    // One name stands for all four, which makes a second call on the same registry do nothing.
    if (templates.Has("Trampoline"))
        return;
    templates.Register("Trampoline", [](GameObject& root) { BuildTrampoline(root); });
    templates.Register("Coin", [](GameObject& root) { BuildCoins(root, {{0, 0, 0}}); });
    templates.Register("CoinRow", [](GameObject& root) { BuildCoins(root, Row()); });
    templates.Register("CoinRing", [](GameObject& root) { BuildCoins(root, Ring()); });
}

void LevelObjectTemplates::SetThrow(GameObject& trampolineRoot, float force, float pitch) {
    // The component sits on the ThrowVolume child, not on the root. An object without one, such as
    // a coin, is left unchanged.
    auto* trampoline = trampolineRoot.GetComponentInChildren<Trampoline>();
    if (!trampoline)
        return;
    trampoline->SetForcePower(force);
    // The pitch replaces the old one instead of adding to it, and any yaw on Direction is reset.
    // The root's own turn still decides the heading.
    if (scene::Transform* direction = trampoline->DirectionPoint())
        direction->SetLocalRotation(math::Euler(-pitch, 0, 0));
}

} // namespace game::Levels

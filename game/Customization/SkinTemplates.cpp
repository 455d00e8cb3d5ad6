/*
 * Turns the body and wheel designs into templates the world can instantiate. Register runs each
 * design's build function once, merges the resulting pieces into meshes and registers one builder
 * per name; a builder then only creates objects and components that use those meshes. The builders
 * hold the same Catalogue through a shared pointer, so it lives as long as one of them does.
 * Names, meshes and designs are matched by index, so they must keep the same order.
 */
#include "game/Customization/SkinTemplates.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/PropertyBlock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/scene/World.h"
#include "game/Customization/BodyDesigns.h"
#include "game/Customization/ModelKit.h"
#include "game/Customization/Skin.h"
#include "game/Customization/WheelDesigns.h"
#include "game/Customization/WheelSkin.h"
#include "game/Missiles/MissileLaunchPlace.h"

#include <memory>

namespace game::Customization {

using namespace engine;

namespace {

struct Materials {
    render::MaterialPtr paint = render::Material::Make("SkinPaint", Color::White());
    render::MaterialPtr details = render::Material::Make("SkinDetails", Color::White());
    render::MaterialPtr glow = render::Material::Make("SkinGlow", Color::White(), false);
};

struct Meshes {
    render::MeshPtr paint, details, glow; // glow may be null
};

Meshes Make(void (*build)(ModelKit&), const std::string& name) {
    ModelKit kit;
    build(kit);
    Meshes m;
    // Parts without pieces stay null, and AddRenderer skips a null mesh; a wheel made only with
    // Detail and Glow gets no paint mesh.
    if (!kit.paint.empty())
        m.paint = render::MeshBuilder::Merge(kit.paint), m.paint->name = name + "Paint";
    if (!kit.details.empty())
        m.details = render::MeshBuilder::Merge(kit.details), m.details->name = name + "Details";
    if (!kit.glow.empty())
        m.glow = render::MeshBuilder::Merge(kit.glow), m.glow->name = name + "Glow";
    return m;
}

scene::Transform& Child(scene::GameObject& parent, const std::string& name, const Vec3& local = Vec3(0)) {
    scene::GameObject& go = parent.GetWorld().CreateObject(name, &parent.GetTransform());
    go.GetTransform().SetLocalPosition(local);
    return go.GetTransform();
}

void AddRenderer(scene::GameObject& go, const render::MeshPtr& mesh, const render::MaterialPtr& material,
                 bool shadows = true) {
    if (!mesh)
        return;
    auto& r = go.AddComponent<render::MeshRenderer>(mesh, material);
    r.SetCastShadows(shadows);
}

struct Catalogue {
    Materials materials;
    std::vector<Meshes> bodies;
    std::vector<Meshes> wheels;

    void BuildWheel(scene::GameObject& root, size_t index) const {
        const Meshes& m = wheels[index];
        AddRenderer(root, m.details, materials.details);
        if (m.glow)
            AddRenderer(Child(root, "Glow").GetGameObject(), m.glow, materials.glow, false);
        root.AddComponent<WheelSkin>();
    }

    // The name must be a full template name, prefix included, such as WheelClassic. One that
    // matches nothing gives 0, so the body gets the first wheel kind's meshes.
    size_t WheelIndex(const std::string& templateName) const {
        const auto& names = SkinTemplates::WheelNames();
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == templateName)
                return i;
        return 0;
    }

    void BuildBody(scene::GameObject& root, size_t index) const {
        const BodyDesign& d = BodyDesigns()[index];
        const Meshes& m = bodies[index];
        scene::Transform& model = Child(root, "Model");
        scene::Transform& body = Child(model.GetGameObject(), "Body");
        auto& paint = body.GetGameObject().AddComponent<render::MeshRenderer>(m.paint, materials.paint);
        // The paint material is shared by all bodies, so the colour goes into this renderer's own
        // property block; set on the material, it would repaint the other cars too.
        render::PropertyBlock block;
        block.SetColor(render::PropertyBlock::ColorId(), d.paint);
        paint.SetPropertyBlock(block);
        AddRenderer(Child(body.GetGameObject(), "Details").GetGameObject(), m.details, materials.details);
        if (m.glow)
            AddRenderer(Child(body.GetGameObject(), "Glow").GetGameObject(), m.glow, materials.glow, false);
        Skin::Parts parts;
        parts.body = &body;
        parts.model = &model;
        parts.paint = &paint;
        for (size_t i = 0; i < d.launchPlaces.size(); ++i)
            parts.missileLaunchPlaces.push_back(
                &Child(body.GetGameObject(), "LaunchPlace" + std::to_string(i), d.launchPlaces[i])
                     .GetGameObject()
                     .AddComponent<game::Missiles::MissileLaunchPlace>());

        // Holders sit half the track to each side and half the wheel base to front and back: a
        // track of 1.6 gives x = -0.8 and 0.8. Their height is one scaled radius above the ground,
        // so the tyre just touches it.
        const float x = d.track * 0.5f, z = d.wheelBase * 0.5f;
        const float y = BodyDesign::GroundY + WheelDesign::Radius * d.wheelScale;
        const size_t ownWheel = WheelIndex(d.ownWheel);
        // Scaling the holder sizes the wheel below it, so bodies with different wheel sizes can
        // use the same wheel meshes. The wheel is built directly, without a lookup in the
        // registry.
        auto holder = [&](scene::GameObject& parent, const char* name, const Vec3& at) {
            scene::Transform& t = Child(parent, name, at);
            t.SetLocalScale(Vec3(d.wheelScale));
            scene::GameObject& wheel = parent.GetWorld().CreateObject(d.ownWheel, &t);
            BuildWheel(wheel, ownWheel);
            return &t;
        };
        // front holders each on a pivot of their own (the car steers the holder's parent)
        parts.wheelFrontLeft = holder(
            Child(model.GetGameObject(), "FrontLeftPivot", {-x, y, z}).GetGameObject(), "WheelFrontLeft", {});
        parts.wheelFrontRight =
            holder(Child(model.GetGameObject(), "FrontRightPivot", {x, y, z}).GetGameObject(),
                   "WheelFrontRight", {});
        // The order of creation matters: front before back and left before right gives the
        // depth-first order in which the bots' colliders are matched. The back holders hang from
        // the model itself, since they are not steered.
        parts.wheelBackLeft = holder(model.GetGameObject(), "WheelBackLeft", {-x, y, -z});
        parts.wheelBackRight = holder(model.GetGameObject(), "WheelBackRight", {x, y, -z});
        root.AddComponent<Skin>().SetParts(parts);
    }
};

} // namespace

const std::vector<std::string>& SkinTemplates::BodyNames() {
    // Built on first use and kept, so the returned reference stays valid; the order is that of
    // BodyDesigns.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const BodyDesign& d : BodyDesigns())
            out.push_back("Body" + d.name);
        return out;
    }();
    return names;
}

const std::vector<std::string>& SkinTemplates::WheelNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const WheelDesign& d : WheelDesigns())
            out.push_back("Wheel" + d.name);
        return out;
    }();
    return names;
}

void SkinTemplates::Register(scene::TemplateRegistry& templates) {
    // The first body name stands for the whole set, which is registered in one go; this needs at
    // least one body design.
    if (templates.Has(BodyNames().front()))
        return;
    auto catalogue = std::make_shared<Catalogue>();
    for (const WheelDesign& d : WheelDesigns())
        catalogue->wheels.push_back(Make(d.build, "Wheel" + d.name));
    for (const BodyDesign& d : BodyDesigns())
        catalogue->bodies.push_back(Make(d.build, "Body" + d.name));
    // Each builder keeps its index by value, since the loop variable is gone when the template is
    // instantiated.
    for (size_t i = 0; i < WheelNames().size(); ++i)
        templates.Register(WheelNames()[i],
                           [catalogue, i](scene::GameObject& root) { catalogue->BuildWheel(root, i); });
    for (size_t i = 0; i < BodyNames().size(); ++i)
        templates.Register(BodyNames()[i],
                           [catalogue, i](scene::GameObject& root) { catalogue->BuildBody(root, i); });
}

} // namespace game::Customization

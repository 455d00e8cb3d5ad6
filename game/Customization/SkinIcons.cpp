/*
 * Draws one picture for each distinct icon name in the catalogue and hands the pictures out by
 * item id. Build copies the icon names of both lists, instantiates the template behind each name,
 * turns its renderers into draw batches, aims a camera at their joint bounds and has the backend
 * capture the frame. Sprites are stored by template name and lookups go from id to name to sprite,
 * so entries with the same icon share one sprite.
 */
#include "game/Customization/SkinIcons.h"

#include "engine/render/CameraMath.h"
#include "engine/render/IRenderBackend.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFrame.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/Customization/SkinsContainer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

namespace game::Customization {

using namespace engine;

namespace {

std::atomic<uint64_t> g_nextIconId{0x5C000000}; // apart from the renderer's and the fonts' image ids

// The item as draw batches (one per renderer) and its bounds.
render::RenderFrame ItemFrame(scene::GameObject& item, render::Bounds& bounds) {
    render::RenderFrame frame;
    bool first = true;
    for (render::MeshRenderer* r : item.GetComponentsInChildren<render::MeshRenderer>(true)) {
        if (!r->GetMesh() || !r->SharedMaterial())
            continue;
        // The batch keeps bare mesh and texture pointers, and Build destroys the item before the
        // capture. Both must therefore be owned elsewhere too, as the body and wheel meshes are by
        // the catalogue their template builders share.
        render::DrawBatch b;
        b.mesh = r->GetMesh().get();
        b.texture = r->SharedMaterial()->texture.get();
        b.lit = r->SharedMaterial()->lit;
        b.castShadows = false;
        const Mat4 model = r->GetTransform().LocalToWorldMatrix();
        // A negative determinant means the transform mirrors the mesh, which reverses its triangle
        // winding, so the renderer has to be told.
        b.mirrored = glm::determinant(glm::mat3(model)) < 0;
        b.instances.push_back({model, r->DrawColor()});
        frame.batches.push_back(std::move(b));
        if (first)
            bounds = r->Bounds(), first = false;
        else
            bounds.Encapsulate(r->Bounds());
    }
    return frame;
}

// A three-quarter view from the front-right and above that fits the bounds, on a plain light background.
void Aim(render::RenderFrame& frame, const render::Bounds& bounds) {
    frame.width = frame.height = SkinIcons::IconSize;
    const float fov = 30.0f;
    // The floor keeps the eye off the centre when an item has no extent.
    const float radius = std::max(math::Magnitude(bounds.extents), 0.05f);
    // A sphere of this radius touches the view cone at radius / sin(half the angle). With 30
    // degrees that is radius / 0.259, and the 5 percent margin makes it about 4.06 radii.
    const float distance = radius / std::sin(fov * 0.5f * math::Deg2Rad) * 1.05f;
    const Vec3 toEye = math::Normalize(Vec3(1.0f, 0.8f, 1.3f));
    const Vec3 eye = bounds.center + toEye * distance;
    const Quat look = math::LookRotation(-toEye, math::Up);
    frame.camera.view = render::CameraMath::View(eye, look);
    frame.camera.projection = render::CameraMath::Projection(fov, 1.0f, 0.05f, distance * 4);
    frame.camera.position = eye;
    frame.camera.forward = math::ForwardOf(look);
    frame.camera.focus = bounds.center;
    render::RenderSettings& s = frame.settings;
    s.shadows = false;
    s.water = false;
    s.fogStart = 1e5f;
    s.fogEnd = 2e5f;
    s.skyTop = s.skyHorizon = Color(0.93f, 0.94f, 0.96f, 1);
}

} // namespace

bool SkinIcons::Build(scene::World& world, render::IRenderBackend& backend, const SkinsContainer& skins) {
    const auto start = std::chrono::steady_clock::now();
    _byTemplate.clear();
    _skinIcons.clear();
    _wheelIcons.clear();
    for (const auto& s : skins.Skins())
        _skinIcons.push_back(s.Icon);
    for (const auto& w : skins.Wheels())
        _wheelIcons.push_back(w.Icon);
    std::vector<std::string> icons = _skinIcons;
    icons.insert(icons.end(), _wheelIcons.begin(), _wheelIcons.end());
    for (const std::string& icon : icons) {
        if (_byTemplate.count(icon))
            continue;
        // far below the arena, and gone again before the frame is drawn
        scene::GameObject* item = world.Instantiate(icon, Vec3(0, -500, 0), math::Identity());
        if (!item)
            continue; // the log names the template
        render::Bounds bounds;
        render::RenderFrame frame = ItemFrame(*item, bounds);
        world.Destroy(*item);
        Aim(frame, bounds);
        render::Image image;
        // An image of another size counts as a failure as well. The name lists stay filled then,
        // but with the map empty the lookups end in nullptr.
        if (!backend.Capture(frame, image) || image.width != IconSize || image.height != IconSize) {
            _byTemplate.clear(); // a renderer that draws nothing (headless): no icons at all
            return false;
        }
        auto sprite = std::make_shared<render::CpuImage>();
        sprite->id = g_nextIconId++;
        sprite->version = 1;
        sprite->width = sprite->height = IconSize;
        sprite->pixels = std::move(image.rgba);
        _byTemplate[icon] = std::move(sprite);
    }
    _buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return true;
}

SkinIcons::Sprite SkinIcons::Find(const std::vector<std::string>& icons, int id) const {
    // An id outside the list, negative ones included, and a name whose template could not be made
    // both give nullptr.
    if (id < 0 || id >= int(icons.size()))
        return nullptr;
    auto it = _byTemplate.find(icons[size_t(id)]);
    return it == _byTemplate.end() ? nullptr : it->second;
}

SkinIcons::Sprite SkinIcons::SkinIcon(int id) const {
    return Find(_skinIcons, id);
}

SkinIcons::Sprite SkinIcons::WheelIcon(int id) const {
    return Find(_wheelIcons, id);
}

} // namespace game::Customization

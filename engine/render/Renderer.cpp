/*
 * Turns the registered components into a RenderFrame and passes it to the backend. Register and
 * Unregister keep bare component pointers in lists, while the component stores its renderer and
 * slot; both sides must change together. The frame hook calls Render, which has BuildFrame cap the
 * settings by quality, place the camera and shadow focus, cull and batch the meshes, then append
 * particles and trails. A requested screenshot captures the same frame once it is drawn, while
 * SaveScreenshot builds its own.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PngFile.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/ViewCuller.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <optional>
#include <unordered_map>

namespace engine::render {

// Components keep their slot in the renderer's list so that removal is O(1).
template <class T>
void Renderer::AddTo(std::vector<T*>& list, T& c, Renderer* r) {
    // Registering twice is harmless. A component has room for one slot only, so it leaves another
    // renderer's list before it joins this one.
    if (c._renderer == r)
        return;
    if (c._renderer)
        c._renderer->Unregister(c);
    c._renderer = r;
    c._renderSlot = list.size();
    list.push_back(&c);
}

// Fills the gap with the last entry, so list order is not kept: removing B from A, B, C, D leaves
// A, D, C, and D takes slot 1. Removing the last entry just assigns it to itself before the pop.
template <class T>
void Renderer::RemoveFrom(std::vector<T*>& list, T& c, Renderer* r) {
    // A repeated removal, or a slot that no longer points at this component, must not evict
    // another one.
    if (c._renderer != r || c._renderSlot >= list.size() || list[c._renderSlot] != &c)
        return;
    T* last = list.back();
    list[c._renderSlot] = last;
    last->_renderSlot = c._renderSlot;
    list.pop_back();
    c._renderer = nullptr;
}

namespace {

// Textures compare by address, not by content. Mirrored instances get a batch of their own because
// a negative determinant reverses the winding of their triangles.
struct BatchKey {
    uint64_t mesh;
    const CpuImage* texture;
    bool lit, cast, receive, mirrored;
    bool operator==(const BatchKey&) const = default;
};

struct BatchKeyHash {
    size_t operator()(const BatchKey& k) const {
        size_t h = std::hash<uint64_t>()(k.mesh) * 31 + std::hash<const void*>()(k.texture);
        // Multiplying by 16 frees the low four bits for the flags: mirrored and lit alone add 8 +
        // 4 = 12.
        return h * 16 + (k.mirrored ? 8 : 0) + (k.lit ? 4 : 0) + (k.cast ? 2 : 0) + (k.receive ? 1 : 0);
    }
};

} // namespace

Renderer::Renderer(FrameLoop& loop, scene::World& world, IRenderBackend& backend)
    : _loop(loop), _world(world), _backend(backend) {
    _hook = _loop.Add(
        FramePhase::Render, [this] { Render(); }, FrameOrder::Renderer, "renderer");
    _world.Systems().Set<Renderer>(this);
    // components enabled before the renderer existed
    for (MeshRenderer* r : _world.FindObjectsOfType<MeshRenderer>())
        if (r->IsActiveAndEnabled())
            Register(*r);
    for (Camera* c : _world.FindObjectsOfType<Camera>())
        if (c->IsActiveAndEnabled())
            Register(*c);
    for (ParticleSystem* p : _world.FindObjectsOfType<ParticleSystem>())
        if (p->IsActiveAndEnabled())
            Register(*p);
    for (TrailRenderer* t : _world.FindObjectsOfType<TrailRenderer>())
        if (t->IsActiveAndEnabled())
            Register(*t);
}

Renderer::~Renderer() {
    _hook.Reset();
    // Another renderer may have taken the entry since; only our own is cleared.
    if (_world.Systems().Get<Renderer>() == this)
        _world.Systems().Set<Renderer>(nullptr);
    // Components may outlive the renderer, and a null pointer keeps their later disable or
    // destruction from calling into it.
    for (MeshRenderer* r : _meshRenderers)
        r->_renderer = nullptr;
    for (Camera* c : _cameras)
        c->_renderer = nullptr;
    for (ParticleSystem* p : _particles)
        p->_renderer = nullptr;
    for (TrailRenderer* t : _trails)
        t->_renderer = nullptr;
}

void Renderer::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    _width = width;
    _height = height;
}

void Renderer::Register(MeshRenderer& r) {
    AddTo(_meshRenderers, r, this);
}
void Renderer::Unregister(MeshRenderer& r) {
    RemoveFrom(_meshRenderers, r, this);
}
void Renderer::Register(Camera& c) {
    AddTo(_cameras, c, this);
}
void Renderer::Unregister(Camera& c) {
    RemoveFrom(_cameras, c, this);
}
void Renderer::Register(ParticleSystem& p) {
    AddTo(_particles, p, this);
}
void Renderer::Unregister(ParticleSystem& p) {
    RemoveFrom(_particles, p, this);
}
void Renderer::Register(TrailRenderer& t) {
    AddTo(_trails, t, this);
}
void Renderer::Unregister(TrailRenderer& t) {
    RemoveFrom(_trails, t, this);
}

// Equal depths fall to the lower InstanceId, because removal reorders the list and its order
// cannot settle a tie.
Camera* Renderer::MainCamera() const {
    Camera* best = nullptr;
    for (Camera* c : _cameras)
        if (c->IsActiveAndEnabled() && (!best || c->depth < best->depth ||
                                        (c->depth == best->depth && c->InstanceId() < best->InstanceId())))
            best = c;
    return best;
}

void Renderer::FillCamera(RenderFrame& frame) const {
    CameraData& cam = frame.camera;
    Camera* c = MainCamera();
    if (!c) {
        // Without a camera the view sits at the origin, and the position, forward and focus keep
        // their CameraData defaults.
        cam.view = CameraMath::View(Vec3(0.0f), math::Identity());
        cam.projection = CameraMath::Projection(60, CameraMath::Aspect(_width, _height), 0.3f, 1000.0f);
        return;
    }
    const scene::Transform& t = c->GetTransform();
    cam.position = t.Position();
    cam.forward = t.Forward();
    cam.view = c->ViewMatrix();
    cam.projection = c->ProjectionMatrix();
    cam.nearClip = c->nearClipPlane;
    cam.farClip = c->farClipPlane;
    // the shadow map centres on where the camera looks at the ground (y = 0), within reach
    float reach = std::max(_settings.shadowDistance, 1.0f) * 0.5f;
    float along = reach * 0.5f;
    // The ray meets y = 0 at -position.y / forward.y: from height 20 with forward.y -0.8 that is
    // 25 units, inside the reach of 30 that a shadowDistance of 60 gives. A level or upward look
    // would never land, so it keeps half the reach, 15.
    if (cam.forward.y < -1e-3f)
        along = std::clamp(-cam.position.y / cam.forward.y, 0.0f, reach);
    cam.focus = cam.position + cam.forward * along;
    // the shadow map moves in steps of an eighth of its area, so that between steps its matrix stays
    // the same and the resting arena's shadow depth can be kept
    float step = std::max(_settings.shadowDistance, 1.0f) / 8.0f;
    // With a shadowDistance of 60 the step is 7.5, so a focus x of 10 snaps to 7.5 and stays there
    // until it passes 11.25.
    cam.focus = {std::round(cam.focus.x / step) * step, 0.0f, std::round(cam.focus.z / step) * step};
}

RenderFrame Renderer::BuildFrame() const {
    RenderFrame frame;
    frame.width = _width;
    frame.height = _height;
    frame.time = float(_world.GetTime().TimeSinceStart());
    frame.settings = _settings;
    const QualityProfile profile = ProfileOf(_quality);
    // Quality only lowers the frame's copy; _settings keeps what the scene asked for, so a later
    // higher level gets it back.
    frame.settings.shadowMapSize = std::min(_settings.shadowMapSize, profile.shadowMapSize);
    frame.settings.detailedWater = _settings.detailedWater && profile.detailedWater;
    frame.settings.smoothShadows = _settings.smoothShadows && profile.smoothShadows;
    FillCamera(frame);

    // with a camera, renderers that can neither be seen nor cast into the shadow map are left out
    std::optional<ViewCuller> culler;
    // A shadowDistance of 60 gives a radius of 45, beyond the 42.4 from the centre to a corner of
    // a 60-unit square. With shadows off, the 0 disables the shadow test.
    if (_culling && MainCamera())
        culler.emplace(frame.camera.projection * frame.camera.view, frame.camera.focus,
                       _settings.shadows ? std::max(_settings.shadowDistance, 1.0f) * 0.75f : 0.0f);
    std::unordered_map<BatchKey, size_t, BatchKeyHash> index;
    for (const MeshRenderer* r : _meshRenderers) {
        if (!r->IsVisible())
            continue;
        if (culler && !culler->Keep(r->Bounds()))
            continue;
        const Material& m = *r->_material;
        const Mat4 model = r->GetTransform().LocalToWorldMatrix();
        const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
        BatchKey key{r->_mesh->Id(), m.texture.get(), m.lit, r->_castShadows, r->_receiveShadows, mirrored};
        // The map holds positions in frame.batches, not pointers, since push_back may move the
        // batches. Three renderers with equal keys end up as one batch of three instances.
        auto [it, added] = index.try_emplace(key, frame.batches.size());
        if (added) {
            DrawBatch b;
            b.mesh = r->_mesh.get();
            b.texture = m.texture.get();
            b.lit = m.lit;
            b.castShadows = r->_castShadows;
            b.receiveShadows = r->_receiveShadows;
            b.mirrored = mirrored;
            frame.batches.push_back(std::move(b));
        }
        frame.batches[it->second].instances.push_back({model, r->DrawColor()});
    }

    Camera* cam = MainCamera();
    // Particles are built along these axes; with no camera the world's right and up stand in.
    Vec3 right = cam ? cam->GetTransform().Right() : math::Right;
    Vec3 up = cam ? cam->GetTransform().Up() : math::Up;
    for (const ParticleSystem* p : _particles)
        if (p->IsActiveAndEnabled())
            p->AppendVertices(frame.effects, right, up);
    for (const TrailRenderer* t : _trails)
        if (t->IsActiveAndEnabled())
            t->AppendVertices(frame.effects, frame.camera.position);
    frame.ui = _ui;
    return frame;
}

// The backend takes samples and scale at once, while BuildFrame reads _quality for the rest. A
// maxSamples of 0 still yields 1 sample.
void Renderer::SetQuality(QualityLevel level, int maxSamples) {
    _quality = level;
    _backend.SetSamples(std::max(1, std::min(ProfileOf(level).samples, maxSamples)));
    _backend.SetRenderScale(ProfileOf(level).renderScale);
}

void Renderer::Render() {
    if (!_drawing && _pendingScreenshot.empty())
        return;
    RenderFrame frame = BuildFrame();
    _stats = _backend.Render(frame);
    if (_afterDraw)
        _afterDraw();
    if (!_pendingScreenshot.empty()) {
        std::string path;
        // Emptying the request first means a failed capture is not retried every frame, and a new
        // request made in the callback survives.
        std::swap(path, _pendingScreenshot);
        Image image;
        bool saved = _backend.Capture(frame, image) && PngFile::Write(path, image);
        if (saved)
            log::Info("Screenshot saved to {0}", path);
        if (_screenshotDone)
            _screenshotDone(path, saved);
    }
}

// Leaves the pending request, the stats and the callbacks untouched.
bool Renderer::SaveScreenshot(const std::string& path) {
    Image image;
    if (!_backend.Capture(BuildFrame(), image))
        return false;
    if (!PngFile::Write(path, image))
        return false;
    log::Info("Screenshot saved to {0}", path);
    return true;
}

std::string Renderer::TimestampedName() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    std::strftime(text, sizeof(text), "screenshot-%Y%m%d-%H%M%S.png", &local);
    return text;
}

} // namespace engine::render

#pragma once
// The renderer system: every frame, in FramePhase::Render, it gathers the enabled renderers of active
// hierarchies, groups those sharing a mesh, texture and shading flags into one instanced batch, adds
// particles, trails and the UI draw list, and hands the frame to its backend. It registers itself in
// the world's systems; components find it there when they are enabled.
#include "engine/core/FrameLoop.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/IRenderBackend.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSettings.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::scene {
class World;
}

namespace engine::render {

class Camera;
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;

class Renderer {
public:
    Renderer(FrameLoop& loop, scene::World& world, IRenderBackend& backend);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Light, shadows, ambient, fog, sky and water of the scene.
    RenderSettings& Settings() { return _settings; }
    const RenderSettings& Settings() const { return _settings; }

    // Drawable size in pixels. A 0 x 0 (minimised) size keeps the last valid one.
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return _width; }
    int ScreenHeight() const { return _height; }

    // Drawn on top of the scene every frame until replaced; nullptr draws no UI. Not owned.
    void SetUiDrawList(const UiDrawList* list) { _ui = list; }

    // The enabled camera with the lowest depth (the first registered among equals); nullptr if none.
    Camera* MainCamera() const;

    // What the backend would get this frame (tests inspect it).
    RenderFrame BuildFrame() const;
    // Builds and draws one frame (the Render phase calls this). Without a window nothing looks at the
    // picture: SetDrawing(false) skips it (a pending screenshot is still attempted and reported).
    void Render();
    void SetDrawing(bool drawing) { _drawing = drawing; }
    // The graphics quality from the next frame on: the backend's multisampling (at most `maxSamples`,
    // the run's cap) and render scale, the shadow map's size (at most what the scene asks for), the
    // water's detail (where the scene has it on) and the particles' share.
    void SetQuality(QualityLevel level, int maxSamples = 16);
    QualityLevel Quality() const { return _quality; }
    float ParticleShare() const { return ProfileOf(_quality).particleShare; }
    bool Drawing() const { return _drawing; }
    const RenderStats& LastStats() const { return _stats; }
    // Runs after each frame is drawn to the window (developer overlay), not for offscreen captures.
    void AfterDraw(std::function<void()> callback) { _afterDraw = std::move(callback); }
    IRenderBackend& Backend() { return _backend; }

    // Draws the current scene offscreen and writes a PNG now. False with a log line on failure.
    bool SaveScreenshot(const std::string& path);
    // Saved right after the next frame is drawn (F12, --screenshot).
    void RequestScreenshot(const std::string& path) { _pendingScreenshot = path; }
    bool HasPendingScreenshot() const { return !_pendingScreenshot.empty(); }
    // Told the path of each requested screenshot once it is on disk (`saved`) or could not be written (the
    // engine tells the player either way).
    void OnScreenshotDone(std::function<void(const std::string& path, bool saved)> callback) {
        _screenshotDone = std::move(callback);
    }
    // "screenshot-20260131-142501.png" in local time.
    static std::string TimestampedName();

    int MeshRendererCount() const { return int(_meshRenderers.size()); }
    // Leaves out renderers outside the camera's view and the shadow map's reach (on by default).
    void SetCulling(bool on) { _culling = on; }

    // Component registration (enable/disable hooks call these).
    void Register(MeshRenderer& r);
    void Unregister(MeshRenderer& r);
    void Register(Camera& c);
    void Unregister(Camera& c);
    void Register(ParticleSystem& p);
    void Unregister(ParticleSystem& p);
    void Register(TrailRenderer& t);
    void Unregister(TrailRenderer& t);

private:
    void FillCamera(RenderFrame& frame) const;
    template <class T>
    static void AddTo(std::vector<T*>& list, T& c, Renderer* r);
    template <class T>
    static void RemoveFrom(std::vector<T*>& list, T& c, Renderer* r);

    FrameLoop& _loop;
    scene::World& _world;
    IRenderBackend& _backend;
    FrameHook _hook;
    RenderSettings _settings;
    int _width = 1080;
    int _height = 1920;
    const UiDrawList* _ui = nullptr; // the UI system's list, made before and destroyed after the renderer
    bool _culling = true;
    bool _drawing = true;
    QualityLevel _quality = QualityLevel::High;
    RenderStats _stats;
    std::string _pendingScreenshot;
    std::function<void()> _afterDraw;
    std::function<void(const std::string&, bool)> _screenshotDone;
    // what is listed: every component takes itself off when it is disabled or goes
    std::vector<MeshRenderer*> _meshRenderers;
    std::vector<Camera*> _cameras;
    std::vector<ParticleSystem*> _particles;
    std::vector<TrailRenderer*> _trails;
};

} // namespace engine::render

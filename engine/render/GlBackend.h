#pragma once
// Draws RenderFrames with OpenGL 3.3 core (shaders also valid GLSL ES 3.00) on libepoxy. Needs a
// current GL context (the window backend makes one). A frame is: shadow map from the sun, opaque
// instanced batches, water, sky (where nothing else is), blended batches, particles and trails, UI on top.
#include "engine/render/GlProgram.h"
#include "engine/render/GlTextureCache.h"
#include "engine/render/IRenderBackend.h"

#include "engine/render/GlApi.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine::render {

class GlBackend final : public IRenderBackend {
public:
    GlBackend();
    ~GlBackend() override;
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    // Compiles the shaders and makes the fixed GL objects. False (with log lines) when the context
    // cannot run them; the backend then draws nothing.
    bool Init(bool gles = false);
    bool IsReady() const { return _ready; }

    bool IsHeadless() const override { return false; }
    RenderStats Render(const RenderFrame& frame) override;
    bool Capture(const RenderFrame& frame, Image& out) override;

    // Multisampling of offscreen captures (1 = off).
    void SetCaptureSamples(int samples) { _captureSamples = samples < 1 ? 1 : samples; }
    // Multisampling of the window's frames and of captures (1 = off). Above 1 the frame is drawn into a
    // multisampled framebuffer of ours and resolved into the window's, so it can change between frames.
    void SetSamples(int samples) override {
        _frameSamples = samples < 1 ? 1 : samples;
        _captureSamples = _frameSamples;
    }
    // The scene's share of the picture's width and height (0.5..1): below 1 it is drawn smaller into a
    // framebuffer of ours and stretched over the window (or the capture), and the UI is drawn after it at
    // full size, so text and shapes stay sharp. Applies from the next frame.
    void SetRenderScale(float scale) override { _renderScale = std::clamp(scale, 0.5f, 1.0f); }
    // Keep the shadow depth of casters that did not change since the previous frame (the resting arena)
    // and redraw only the moving ones on top of it. On by default.
    void SetShadowCaching(bool on) { _shadowCaching = on; }
    // GL_RENDERER text, for logs and benchmark reports.
    static std::string RendererName();
    // Meshes holding GL buffers now.
    size_t MeshesOnGpu() const { return _meshes.size(); }
    // The frame's commands are handed to the driver; returns once the frame before it is drawn. The
    // driver draws one frame while the game makes the next, and never falls more than a frame behind
    // (drivers that do not throttle the swap, software GL and the offscreen video driver, would queue
    // dozens of frames and then stall for all of them at once).
    void EndFrame();

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        uint32_t version = 0;
        GLsizei indexCount = 0;
        int64_t lastUsed = 0;
    };
    struct Target {
        GLuint fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0, samples = 0;
    };

    // the framebuffers a picture may go through before it reaches its own
    struct Targets {
        Target msaa;   // multisampled, at the scene's size
        Target scaled; // the scene's colour at the render scale, stretched over the picture (no depth)
    };

    // The scene (and the UI when `withUi`) into `fbo` at width x height.
    RenderStats Draw(const RenderFrame& frame, GLuint fbo, int width, int height, bool withUi);
    // The whole picture into `out` at the frame's size: the scene multisampled and at the render scale
    // as asked, the UI at full size.
    RenderStats Compose(const RenderFrame& frame, GLuint out, int samples, Targets& targets);
    static void Blit(GLuint from, int fromWidth, int fromHeight, GLuint to, int toWidth, int toHeight);
    GpuMesh* Upload(const Mesh& mesh);
    void UploadInstances(const RenderFrame& frame);
    void BindInstances(size_t firstInstance);
    void ShadowPass(const RenderFrame& frame, const Mat4& lightViewProj, RenderStats& stats);
    void DrawCasters(const RenderFrame& frame, const std::vector<size_t>& batches, RenderStats& stats);
    bool EnsureStaticShadow();
    void SetLightUniforms(GlProgram& p, const RenderFrame& frame, const Mat4& lightViewProj);
    void SkyPass(const RenderFrame& frame, const Mat4& lightViewProj, RenderStats& stats);
    void MeshPass(const RenderFrame& frame, const Mat4& lightViewProj, bool blended, RenderStats& stats);
    GlProgram& MeshProgram(const DrawBatch& b);
    void SetMeshUniforms(GlProgram& p, const RenderFrame& frame, const Mat4& lightViewProj);
    void WaterPass(const RenderFrame& frame, const Mat4& lightViewProj, RenderStats& stats);
    void EffectPass(const RenderFrame& frame, RenderStats& stats);
    void UiPass(const RenderFrame& frame, RenderStats& stats);
    Mat4 LightViewProj(const RenderFrame& frame) const;
    bool EnsureShadowMap(int size);
    bool EnsureTarget(Target& t, int width, int height, int samples, bool depth);
    void FreeTarget(Target& t);
    void EvictUnusedMeshes();
    void FreeMesh(GpuMesh& g);

    bool _ready = false;
    bool _gles = false;
    bool _software = false; // a software rasteriser: big batches are handed over as soon as they are sent
    GLsync _previousFrame = nullptr;
    int64_t _frame = 0;
    int _captureSamples = 4;
    int _frameSamples = 1;
    // lit meshes come in three programs (lit, lit textured, unlit) rather than one with branches: the
    // software renderer runs both sides of a branch for every pixel
    GlProgram _mesh, _meshTextured, _unlit, _shadow, _sky, _water, _simpleWater, _effect, _ui;
    GlTextureCache _textures;
    std::unordered_map<uint64_t, GpuMesh> _meshes;
    // while a capture draws: the meshes it uploads first, let go after it (the shop's icons draw every
    // skin once at start; their buffers are not kept for frames that never show them)
    bool _capturing = false;
    std::vector<uint64_t> _capturedOnly;
    std::vector<float> _instanceData;
    std::vector<size_t> _batchFirstInstance;
    GLuint _instanceVbo = 0;
    GLuint _emptyVao = 0;
    GLuint _waterVao = 0, _waterVbo = 0;
    GLuint _effectVao = 0, _effectVbo = 0;
    GLuint _uiVao = 0, _uiVbo = 0, _uiIbo = 0;
    GLuint _shadowFbo = 0, _shadowTex = 0;
    int _shadowSize = 0;
    GLenum _shadowFilter = GL_LINEAR; // the shadow map's filter: linear compares 2 x 2 texels at a tap
    // depth of the unchanged casters, reused while they and the light's matrix stay the same
    struct StaticShadow {
        GLuint fbo = 0, tex = 0;
        int size = 0;
        bool valid = false;
        Mat4 lightViewProj{0.0f};
        std::vector<std::pair<uint64_t, uint64_t>> key; // (batch identity, content hash)
    } _static;
    std::unordered_map<uint64_t, uint64_t> _lastCasterHash;
    bool _shadowCaching = true;
    bool _copyImage = false; // glCopyImageSubData is there (GL 4.3, GLES 3.2 or the extension)
    Target _capture;
    Targets _frameTargets, _captureTargets;
    float _renderScale = 1.0f;
};

} // namespace engine::render

/*
 * Turns a RenderFrame into OpenGL calls and counts what was drawn. Init must succeed first; until
 * then Render hands back empty stats. Render reaches Draw through Compose on the desktop and
 * directly in the page, while Capture uses Compose in both and reads the pixels back. Draw packs
 * the instances into one buffer, fills the shadow map, then runs the mesh, water, sky, blended,
 * effect and UI passes, whose order matters for depth. Meshes, shadow maps and targets are kept
 * between frames and rebuilt when their version, size or sample count changes. The GL context must
 * be current throughout.
 */
#include "engine/render/GlBackend.h"

#include "engine/core/Log.h"
#include "engine/render/GlShaders.h"
#include "engine/render/GraphicsQuality.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::render {

namespace {

// The stride is therefore 48 bytes. Upload's attribute offsets (0, 3, 6 and 8 floats) and its v
// array must change together with this.
constexpr int MeshFloats = 12;     // position 3, normal 3, uv 2, colour 4
// 80 bytes per instance. UploadInstances writes this layout and BindInstances describes it as five
// vec4 attributes: four matrix columns, then the colour.
constexpr int InstanceFloats = 20; // model 16, colour 4
// Kept apart from ImageUnit so that Draw can bind the shadow map once and the passes can change
// images without disturbing it.
constexpr int ShadowUnit = 1;
// The sun's map is an orthographic depth over a few hundred metres: 16 bits step by millimetres there,
// far finer than one of its texels covers, at half the memory of 24 bits (which take 32 in the driver).
constexpr GLenum ShadowDepthFormat = GL_DEPTH_COMPONENT16;
// a batch at least this big is handed to a software rasteriser as soon as it is sent (the arena's tiles)
constexpr int64_t SoftwareFlushTriangles = 4096;
constexpr int ImageUnit = 0;

// One instance with alpha below 0.999 moves the whole batch to the blended pass, its opaque
// instances included. Only instance colours count, not the alpha of the texture or the vertices.
bool IsBlended(const DrawBatch& b) {
    for (const InstanceData& i : b.instances)
        if (i.color.a < 0.999f)
            return true;
    return false;
}

// Alpha plays no part, so a see-through batch still casts. The mesh test is what lets
// CasterIdentity, CasterHash and DrawCasters dereference b.mesh unchecked.
bool CastsShadow(const RenderFrame& f, const DrawBatch& b) {
    return f.settings.shadows && b.castShadows && b.lit && b.mesh && !b.instances.empty();
}

} // namespace

GlBackend::GlBackend() = default;

// Needs the GL context still current. Without a successful Init there are no buffers to free,
// since Init makes them only after its shaders have built.
GlBackend::~GlBackend() {
    if (!_ready)
        return;
    if (_previousFrame)
        glDeleteSync(_previousFrame);
    for (auto& [id, m] : _meshes)
        FreeMesh(m);
    GLuint vaos[] = {_emptyVao, _waterVao, _effectVao, _uiVao};
    glDeleteVertexArrays(4, vaos);
    GLuint buffers[] = {_instanceVbo, _waterVbo, _effectVbo, _uiVbo, _uiIbo};
    glDeleteBuffers(5, buffers);
    if (_shadowFbo)
        glDeleteFramebuffers(1, &_shadowFbo);
    if (_static.fbo)
        glDeleteFramebuffers(1, &_static.fbo);
    if (_static.tex)
        glDeleteTextures(1, &_static.tex);
    if (_shadowTex)
        glDeleteTextures(1, &_shadowTex);
    FreeTarget(_capture);
    for (Targets* t : {&_frameTargets, &_captureTargets}) {
        FreeTarget(t->msaa);
        FreeTarget(t->scaled);
    }
}

namespace {
// A browser names itself as WebGL's renderer; the device under it (a software one, say, where auto should
// not start at high) is told by the debug extension, where the browser gives it.
std::string DeviceUnderTheBrowser() {
#ifdef __EMSCRIPTEN__
    // Zeroed so that it still reads as an empty string when getParameter gives something other
    // than a string and nothing is written.
    char name[256] = {};
    EM_ASM(
        {
            var gl = typeof GLctx != 'undefined' ? GLctx : null;
            var ext = gl && gl.getExtension('WEBGL_debug_renderer_info');
            var text = ext ? gl.getParameter(ext.UNMASKED_RENDERER_WEBGL) : '';
            if (typeof text == 'string')
                stringToUTF8(text, $0, $1);
        },
        name, int(sizeof name));
    return name[0] ? std::string(" (") + name + ")" : std::string();
#else
    return {};
#endif
}
} // namespace

// Init hands this text to IsSoftwareRenderer, so the device name added in brackets can decide
// whether _software is set. glGetString returns null without a current context, which shows here
// as "?".
std::string GlBackend::RendererName() {
    const GLubyte* r = glGetString(GL_RENDERER);
    const GLubyte* v = glGetString(GL_VERSION);
    return std::string(r ? reinterpret_cast<const char*>(r) : "?") + DeviceUnderTheBrowser() + " / " +
           (v ? reinterpret_cast<const char*>(v) : "?");
}

// Keeps the CPU about one frame ahead of the GPU at most: it puts a fence after this frame's
// commands, then waits for the fence of the frame before. Waiting on the new fence instead would
// make CPU and GPU take turns. The first call has no earlier fence and does not wait.
void GlBackend::EndFrame() {
    if (!_ready)
        return;
    GLsync frame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    if (_previousFrame) {
        constexpr GLuint64 second = 1000000000ull; // a lost context or a hung driver does not hang the game
        // The result is not looked at: after a timeout the game carries on and the old fence is
        // dropped all the same.
        glClientWaitSync(_previousFrame, GL_SYNC_FLUSH_COMMANDS_BIT, second);
        glDeleteSync(_previousFrame);
    }
    _previousFrame = frame;
}

// Builds the programs first and makes buffers only when all of them have built. A false return
// leaves _ready unset, which turns Draw, Compose, EndFrame and the destructor into early returns
// and makes Capture fail.
bool GlBackend::Init(bool gles) {
    _gles = gles;
    _software = IsSoftwareRenderer(RendererName());
    const std::string textured = "#define HD_TEXTURED\n";
    // The chain stops at the first program that fails. Textured meshes and simple water reuse the
    // plain sources with a define put in front.
    bool ok = _mesh.Build("mesh", shaders::MeshVertex, shaders::MeshFragment, gles) &&
              _meshTextured.Build("mesh textured", textured + shaders::MeshVertex,
                                  textured + shaders::MeshFragment, gles) &&
              _unlit.Build("unlit", shaders::UnlitVertex, shaders::UnlitFragment, gles) &&
              _shadow.Build("shadow", shaders::ShadowVertex, shaders::ShadowFragment, gles) &&
              _sky.Build("sky", shaders::SkyVertex, shaders::SkyFragment, gles) &&
              _water.Build("water", shaders::WaterVertex, shaders::WaterFragment, gles) &&
              _simpleWater.Build("simple water", shaders::WaterVertex,
                                 "#define HD_SIMPLE_WATER\n" + std::string(shaders::WaterFragment), gles) &&
              _effect.Build("effect", shaders::EffectVertex, shaders::EffectFragment, gles) &&
              _ui.Build("ui", shaders::UiVertex, shaders::UiFragment, gles);
    if (!ok) {
        log::Error("Renderer: shaders failed on {0}; nothing will be drawn", RendererName());
        return false;
    }
    // A core profile context refuses to draw with no vertex array bound, so SkyPass, which has no
    // vertex data, binds this empty one.
    glGenVertexArrays(1, &_emptyVao);
    glGenBuffers(1, &_instanceVbo);
    int version = GlVersion();
    // Image copy is core from OpenGL 4.3 and OpenGL ES 3.2; below that the extension decides.
    // ShadowPass blits when this is false.
    _copyImage = gles ? version >= 32 || HasGlExtension("GL_EXT_copy_image")
                      : version >= 43 || HasGlExtension("GL_ARB_copy_image");

    // water: one unit quad scaled in the shader
    const float quad[] = {-0.5f, 0, -0.5f, 0.5f, 0, -0.5f, 0.5f,  0, 0.5f,
                          -0.5f, 0, -0.5f, 0.5f, 0, 0.5f,  -0.5f, 0, 0.5f};
    glGenVertexArrays(1, &_waterVao);
    glGenBuffers(1, &_waterVbo);
    glBindVertexArray(_waterVao);
    glBindBuffer(GL_ARRAY_BUFFER, _waterVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);

    glGenVertexArrays(1, &_effectVao);
    glGenBuffers(1, &_effectVbo);
    glBindVertexArray(_effectVao);
    glBindBuffer(GL_ARRAY_BUFFER, _effectVbo);
    GLsizei es = sizeof(EffectVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, es, (void*)offsetof(EffectVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, es, (void*)offsetof(EffectVertex, uv));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, es, (void*)offsetof(EffectVertex, color));

    glGenVertexArrays(1, &_uiVao);
    glGenBuffers(1, &_uiVbo);
    glGenBuffers(1, &_uiIbo);
    glBindVertexArray(_uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, _uiVbo);
    // The index buffer binding belongs to the bound vertex array, so it must be made while _uiVao
    // is bound. The GL_ARRAY_BUFFER binding is instead captured by each glVertexAttribPointer
    // call.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _uiIbo);
    GLsizei us = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, us, (void*)offsetof(UiVertex, pos));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, us, (void*)offsetof(UiVertex, uv));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, us, (void*)offsetof(UiVertex, color));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, us, (void*)offsetof(UiVertex, params));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, us, (void*)offsetof(UiVertex, outline));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 1, GL_FLOAT, GL_FALSE, us, (void*)offsetof(UiVertex, shape));
    // Unbound so that a later index buffer binding cannot change _uiVao.
    glBindVertexArray(0);
    _ready = true;
    return true;
}

// Returns the GPU copy of a mesh, made on first use and refilled when mesh.Version() has changed;
// an unchanged mesh costs only a lookup. Null means there is nothing to draw, and callers skip the
// batch. Each lookup stamps lastUsed, which keeps EvictUnusedMeshes from freeing meshes still in
// use.
GlBackend::GpuMesh* GlBackend::Upload(const Mesh& mesh) {
    if (mesh.indices.empty() || mesh.positions.empty())
        return nullptr;
    GpuMesh& g = _meshes[mesh.Id()];
    g.lastUsed = _frame;
    if (g.vao && g.version == mesh.Version())
        return &g;
    if (!g.vao) {
        // Meshes first met during a screenshot are noted so that Capture can free them again;
        // those already on the GPU are left alone.
        if (_capturing)
            _capturedOnly.push_back(mesh.Id());
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        GLsizei stride = MeshFloats * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)(6 * sizeof(float)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, (void*)(8 * sizeof(float)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
        // Attributes 4 to 8 step once per instance rather than per vertex. BindInstances sets
        // their pointers before each draw, since the offset depends on the batch.
        for (int i = 0; i < 5; ++i) {
            glEnableVertexAttribArray(4 + i);
            glVertexAttribDivisor(4 + i, 1);
        }
    }
    size_t n = mesh.positions.size();
    std::vector<float> data(n * MeshFloats);
    for (size_t i = 0; i < n; ++i) {
        float* d = &data[i * MeshFloats];
        const Vec3& p = mesh.positions[i];
        // Positions decide the vertex count. Shorter lists are filled up with a normal pointing
        // up, uv 0 and white, and surplus entries are ignored.
        Vec3 nrm = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 1, 0);
        Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0.0f);
        Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
        float v[MeshFloats] = {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
        std::memcpy(d, v, sizeof(v));
    }
    // Bound before the index buffer, because binding GL_ELEMENT_ARRAY_BUFFER would otherwise
    // change whichever vertex array was bound last.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    g.indexCount = GLsizei(mesh.indices.size());
    g.version = mesh.Version();
    return &g;
}

// Looks only every 300th frame and frees what has gone undrawn for more than 600. A mesh last
// drawn in frame 299 goes at frame 900, one last drawn in frame 300 stays until 1200. Draw calls
// this after its passes, when no pointer from Upload is still in use.
void GlBackend::EvictUnusedMeshes() {
    // meshes that have not been drawn for a while (most were destroyed) give their buffers back
    if (_frame % 300 != 0)
        return;
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (_frame - it->second.lastUsed > 600) {
            FreeMesh(it->second);
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
}

// Clears the entry as well, because a zero vao is what tells Upload to make the buffers.
void GlBackend::FreeMesh(GpuMesh& g) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
    g = {};
}

// Packs the instances of all batches into one buffer per Draw and notes where each batch starts:
// batches of 2, 0 and 3 instances start at 0, 2 and 2. Batches that will be skipped get an entry
// too, because the passes look starts up by index in frame.batches.
void GlBackend::UploadInstances(const RenderFrame& frame) {
    _instanceData.clear();
    _batchFirstInstance.clear();
    size_t count = 0;
    for (const DrawBatch& b : frame.batches) {
        _batchFirstInstance.push_back(count);
        for (const InstanceData& i : b.instances) {
            const float* m = &i.model[0][0];
            _instanceData.insert(_instanceData.end(), m, m + 16);
            _instanceData.insert(_instanceData.end(), {i.color.r, i.color.g, i.color.b, i.color.a});
        }
        count += b.instances.size();
    }
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    // Asking for fresh storage before writing lets the driver keep the old contents for draws
    // still in flight instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_instanceData.size() * sizeof(float)), nullptr, GL_STREAM_DRAW);
    if (!_instanceData.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(_instanceData.size() * sizeof(float)),
                        _instanceData.data());
}

// Selects a batch's instances by moving the attribute pointers, as OpenGL 3.3 and ES 3.0 have no
// base instance in the draw call. For first = 3 the matrix columns start at bytes 240, 256, 272
// and 288 and the colour at 304. The mesh's vertex array must be bound already, since it stores
// these pointers.
void GlBackend::BindInstances(size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    GLsizei stride = InstanceFloats * sizeof(float);
    size_t base = first * stride;
    for (int i = 0; i < 5; ++i)
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, stride,
                              (void*)(base + size_t(i) * 4 * sizeof(float)));
}

// Fits an orthographic box around the camera's focus, seen along the light. A shadowDistance of
// 100 gives half = 50, so a box 100 units across, with the eye 160 units back and the far plane at
// 320.
Mat4 GlBackend::LightViewProj(const RenderFrame& frame) const {
    const RenderSettings& s = frame.settings;
    Vec3 dir = math::Normalize(s.lightDirection);
    if (glm::length(dir) == 0)
        dir = math::Down;
    float half = std::max(s.shadowDistance, 1.0f) * 0.5f;
    float back = half * 2.0f + 60.0f;
    // lookAt breaks down when up is parallel to the view direction, so a nearly vertical light
    // uses Forward instead.
    Vec3 up = std::fabs(dir.y) > 0.99f ? math::Forward : math::Up;
    Mat4 view = glm::lookAt(frame.camera.focus - dir * back, frame.camera.focus, up);
    Mat4 proj = glm::ortho(-half, half, -half, half, 0.5f, back * 2.0f);
    // snap to whole texels so the shadow edges do not crawl while the camera moves
    Vec4 origin = proj * view * Vec4(0, 0, 0, 1);
    // Clip space runs from -1 to 1, so half the map's size converts it to texels: 1024 for a map
    // of 2048. An origin at texel 307.25 rounds to 307, and the offset of -0.25 / 1024 shifts the
    // projection by that quarter texel.
    float texels = float(std::max(_shadowSize, 1)) * 0.5f;
    Vec2 o{origin.x * texels, origin.y * texels};
    Vec2 offset = (glm::round(o) - o) / texels;
    // In an orthographic projection w stays 1, so adding to the translation column moves all
    // points equally.
    proj[3][0] += offset.x;
    proj[3][1] += offset.y;
    return proj * view;
}

// Makes or resizes the shadow map. The size is clamped before it is compared, so a request for 100
// settles at 256 instead of being rebuilt each frame. On failure _shadowSize becomes 0, which
// switches u_shadowOn off and makes the next call try again.
bool GlBackend::EnsureShadowMap(int size) {
    size = std::clamp(size, 256, 8192);
    if (_shadowTex && _shadowSize == size)
        return true;
    if (!_shadowFbo)
        glGenFramebuffers(1, &_shadowFbo);
    if (!_shadowTex)
        glGenTextures(1, &_shadowTex);
    glBindTexture(GL_TEXTURE_2D, _shadowTex);
    glTexImage2D(GL_TEXTURE_2D, 0, ShadowDepthFormat, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Records the filter just set, so that Draw can tell whether smoothShadows calls for another.
    _shadowFilter = GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling now returns the outcome of testing a reference depth against the stored one, and
    // linear filtering blends those outcomes, not the depths.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTex, 0);
    GLenum none = GL_NONE;
    // There is no colour attachment, so colour drawing and reading are switched off; some contexts
    // would call the framebuffer incomplete otherwise.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!ok)
        log::Error("Renderer: the shadow map framebuffer is incomplete; shadows are off");
    _shadowSize = ok ? size : 0;
    return ok;
}

namespace {

// our triangles are clockwise seen from the front; a mirroring world matrix turns them counter-clockwise
GLenum FrontFace(const DrawBatch& b) {
    return b.mirrored ? GL_CCW : GL_CW;
}

// Recognises a batch from one frame to the next without using its place in the list, so reordered
// batches still match. When two batches share all four inputs, ShadowPass keeps the hash of the
// later one, and the earlier one counts as moving if its own differs.
uint64_t CasterIdentity(const DrawBatch& b) {
    return b.mesh->Id() * 1000003u ^ std::hash<const void*>()(b.texture) * 31u ^
           (b.receiveShadows ? 1u : 0u) ^ (b.mirrored ? 2u : 0u);
}

// FNV-1a over the instances' matrices (colours do not change a shadow) and the mesh version
uint64_t CasterHash(const DrawBatch& b) {
    // Bytes are hashed, not values, so 0.0 and -0.0 differ, and so do the same instances in
    // another order. That only costs an extra redraw.
    uint64_t h = 1469598103934665603ull ^ b.mesh->Version();
    for (const InstanceData& i : b.instances) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&i.model[0][0]);
        for (size_t k = 0; k < sizeof(Mat4); ++k)
            h = (h ^ bytes[k]) * 1099511628211ull;
    }
    return h ^ b.instances.size();
}

} // namespace

// Makes the depth texture for casters at rest, in the shadow map's size and format, which the copy
// in ShadowPass relies on. If it cannot be made, _shadowCaching goes off and from the next frame
// all casters count as moving.
bool GlBackend::EnsureStaticShadow() {
    if (_static.tex && _static.size == _shadowSize)
        return true;
    if (!_static.fbo)
        glGenFramebuffers(1, &_static.fbo);
    if (!_static.tex)
        glGenTextures(1, &_static.tex);
    glBindTexture(GL_TEXTURE_2D, _static.tex);
    glTexImage2D(GL_TEXTURE_2D, 0, ShadowDepthFormat, _shadowSize, _shadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, _static.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _static.tex, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    _static.size = ok ? _shadowSize : 0;
    // New storage has undefined contents, so the resting casters must be drawn into it again.
    _static.valid = false;
    if (!ok) {
        log::Warning(
            "Renderer: no framebuffer for the cached shadow depth; shadows are drawn in full each frame");
        _shadowCaching = false;
    }
    return ok;
}

// Draws into whichever depth framebuffer is bound. `batches` holds indexes into frame.batches,
// which also find the starts noted by UploadInstances. A mesh with a shadowCaster is replaced by
// it here, while MeshPass draws the mesh itself.
void GlBackend::DrawCasters(const RenderFrame& frame, const std::vector<size_t>& batches,
                            RenderStats& stats) {
    for (size_t i : batches) {
        const DrawBatch& b = frame.batches[i];
        GpuMesh* g = Upload(b.mesh->shadowCaster ? *b.mesh->shadowCaster : *b.mesh);
        if (!g)
            continue;
        glFrontFace(FrontFace(b));
        glBindVertexArray(g->vao);
        BindInstances(_batchFirstInstance[i]);
        glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr,
                                GLsizei(b.instances.size()));
        ++stats.drawCalls;
        ++stats.shadowDrawCalls;
    }
}

// An object that comes to rest is drawn as moving in its first frame there, goes into the cached
// depth in the second, and from the third costs only the texture copy, as long as the light's
// matrix and the other resting casters stay the same.
void GlBackend::ShadowPass(const RenderFrame& frame, const Mat4& lightViewProj, RenderStats& stats) {
    // casters whose instances did not move since the previous frame are "static"; their depth is kept
    std::vector<size_t> still, moving;
    std::vector<std::pair<uint64_t, uint64_t>> key;
    std::unordered_map<uint64_t, uint64_t> hashes;
    for (size_t i = 0; i < frame.batches.size(); ++i) {
        const DrawBatch& b = frame.batches[i];
        if (!CastsShadow(frame, b))
            continue;
        uint64_t id = CasterIdentity(b), h = CasterHash(b);
        hashes[id] = h;
        auto last = _lastCasterHash.find(id);
        if (_shadowCaching && last != _lastCasterHash.end() && last->second == h) {
            still.push_back(i);
            key.emplace_back(id, h);
        } else {
            moving.push_back(i);
        }
    }
    // Replaced whole, so batches gone from the frame are forgotten; one that comes back counts as
    // moving for a frame.
    _lastCasterHash = std::move(hashes);
    // Sorted so that the same casters in another batch order still match _static.key.
    std::sort(key.begin(), key.end());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // glClear obeys the depth mask and the scissor test, so both must be set before either map is
    // cleared.
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    // closed meshes: their back faces are hidden by their front faces, so half the fragments suffice
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth a little away from the light, more on steep slopes, so that surfaces
    // do not speckle themselves with shadow.
    glPolygonOffset(1.5f, 2.0f);
    _shadow.Use();
    _shadow.Set("u_lightViewProj", lightViewProj);
    glViewport(0, 0, _shadowSize, _shadowSize);

    bool cached = !still.empty() && EnsureStaticShadow();
    if (cached) {
        // The cached depth holds only for the same casters in the same poses, seen through the
        // same light matrix.
        if (!_static.valid || _static.key != key || _static.lightViewProj != lightViewProj) {
            glBindFramebuffer(GL_FRAMEBUFFER, _static.fbo);
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawCasters(frame, still, stats);
            _static.key = key;
            _static.lightViewProj = lightViewProj;
            _static.valid = true;
        }
        if (_copyImage) {
            // a plain copy of the texels; a depth blit is a full-screen draw on the software renderer
            glCopyImageSubData(_static.tex, GL_TEXTURE_2D, 0, 0, 0, 0, _shadowTex, GL_TEXTURE_2D, 0, 0, 0, 0,
                               _shadowSize, _shadowSize, 1);
        } else {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, _static.fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _shadowFbo);
            glBlitFramebuffer(0, 0, _shadowSize, _shadowSize, 0, 0, _shadowSize, _shadowSize,
                              GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        }
        // The copy has overwritten the whole map, so it needs no clear; moving casters are added
        // and the depth test keeps the nearer surface.
        glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
        glClear(GL_DEPTH_BUFFER_BIT);
        moving.insert(moving.end(), still.begin(), still.end());
    }
    DrawCasters(frame, moving, stats);
    glFrontFace(GL_CW);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Serves the lit mesh, sky and water programs. Each program keeps its own uniforms, so this runs
// for each one after its Use().
void GlBackend::SetLightUniforms(GlProgram& p, const RenderFrame& frame, const Mat4& lightViewProj) {
    const RenderSettings& s = frame.settings;
    p.Set("u_shadowMap", ShadowUnit);
    p.Set("u_shadowOn", (s.shadows && _shadowSize > 0) ? 1.0f : 0.0f);
    p.Set("u_shadowTexel", Vec2(1.0f / float(std::max(_shadowSize, 1))));
    p.Set("u_shadowStrength", std::clamp(s.shadowStrength, 0.0f, 1.0f));
    p.Set("u_lightViewProj", lightViewProj);
    p.SetLinear("u_fogColor", s.fogColor);
    // Keeps the fog range from being empty: a start of 50 with an end of 40 becomes 50 to 50.01.
    p.Set("u_fog", Vec2(s.fogStart, std::max(s.fogEnd, s.fogStart + 0.01f)));
    p.Set("u_cameraPos", frame.camera.position);
    // Mirrors the fallback in LightViewProj: a zero direction counts as light falling straight
    // down, so the way to the light is up.
    Vec3 toLight = -math::Normalize(s.lightDirection);
    if (glm::length(toLight) == 0)
        toLight = math::Up;
    p.Set("u_toLight", toLight);
    p.SetLinear("u_lightColor", s.lightColor, s.lightIntensity);
}

void GlBackend::SkyPass(const RenderFrame& frame, const Mat4& lightViewProj, RenderStats& stats) {
    glEnable(GL_DEPTH_TEST);
    // The depth buffer was cleared to 1, and a fragment exactly on the far plane passes GL_LEQUAL
    // but would fail GL_LESS. Writes are off, so the sky hides nothing drawn later.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    _sky.Use();
    SetLightUniforms(_sky, frame, lightViewProj);
    _sky.Set("u_invViewProj", glm::inverse(frame.camera.projection * frame.camera.view));
    _sky.SetLinear("u_skyTop", frame.settings.skyTop);
    _sky.SetLinear("u_skyHorizon", frame.settings.skyHorizon);
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
}

// Unlit wins over having a texture. MeshPass and SetMeshUniforms tell programs apart by address,
// so this must return the members themselves.
GlProgram& GlBackend::MeshProgram(const DrawBatch& b) {
    if (!b.lit)
        return _unlit;
    return b.texture ? _meshTextured : _mesh;
}

// Sets what all batches of a program share. MeshPass calls it only when the program changes, so
// per-batch values such as u_receiveShadows are set there instead.
void GlBackend::SetMeshUniforms(GlProgram& p, const RenderFrame& frame, const Mat4& lightViewProj) {
    p.Set("u_viewProj", frame.camera.projection * frame.camera.view);
    p.Set("u_texture", ImageUnit);
    if (&p == &_unlit)
        return;
    SetLightUniforms(p, frame, lightViewProj);
    p.SetLinear("u_ambientSky", frame.settings.ambientSky, frame.settings.ambientIntensity);
    p.SetLinear("u_ambientGround", frame.settings.ambientGround, frame.settings.ambientIntensity);
}

// Draw runs this twice, and a batch is drawn in one of the two runs. Nothing is sorted here, so
// the look of overlapping blended batches depends on their order in the frame.
void GlBackend::MeshPass(const RenderFrame& frame, const Mat4& lightViewProj, bool blended,
                         RenderStats& stats) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Blended surfaces test depth but do not write it, or a nearer one would hide another drawn
    // after it.
    glDepthMask(blended ? GL_FALSE : GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW); // our triangles are clockwise seen from the front
    if (blended) {
        glEnable(GL_BLEND);
        // Source alpha is taken with GL_ONE so that an opaque target stays opaque: 0.5 over 1
        // gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would leave 0.75. Capture reads this alpha back.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    GlProgram* current = nullptr;
    for (size_t i = 0; i < frame.batches.size(); ++i) {
        const DrawBatch& b = frame.batches[i];
        if (!b.mesh || b.instances.empty() || IsBlended(b) != blended)
            continue;
        GpuMesh* g = Upload(*b.mesh);
        if (!g)
            continue;
        GlProgram& program = MeshProgram(b);
        if (&program != current) {
            program.Use();
            SetMeshUniforms(program, frame, lightViewProj);
            current = &program;
        }
        if (b.texture || !b.lit) {
            // Draw leaves ShadowUnit active, so without this the image would take the shadow map's
            // place.
            glActiveTexture(GL_TEXTURE0 + ImageUnit);
            glBindTexture(GL_TEXTURE_2D, _textures.Get(b.texture, b.lit));
        }
        if (b.lit)
            program.Set("u_receiveShadows", b.receiveShadows ? 1.0f : 0.0f);
        glFrontFace(FrontFace(b));
        glBindVertexArray(g->vao);
        BindInstances(_batchFirstInstance[i]);
        glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr,
                                GLsizei(b.instances.size()));
        // Multiplied in 64 bits, since a million triangles in 5000 instances already passes the
        // 32-bit range.
        const int64_t triangles = int64_t(g->indexCount / 3) * int64_t(b.instances.size());
        // The software rasteriser starts on a picture only when it is handed over, and then the main
        // thread has the rest of the frame still to send: handing the arena's big batch over at once
        // lets its pixels be filled while the cars, water and sky are sent.
        if (_software && triangles >= SoftwareFlushTriangles)
            glFlush();
        ++stats.drawCalls;
        ++stats.batches;
        stats.instances += int(b.instances.size());
        stats.triangles += triangles;
    }
    glFrontFace(GL_CW);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// The quad follows the camera in x and z, so the water stays around the viewer. Depth is written,
// so the sky, blended batches and effects behind or below the surface are hidden. Culling is off
// so that it shows from both sides.
void GlBackend::WaterPass(const RenderFrame& frame, const Mat4& lightViewProj, RenderStats& stats) {
    const RenderSettings& s = frame.settings;
    if (!s.water)
        return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    GlProgram& water = s.detailedWater ? _water : _simpleWater;
    water.Use();
    SetLightUniforms(water, frame, lightViewProj);
    water.Set("u_viewProj", frame.camera.projection * frame.camera.view);
    water.Set("u_waterCenter", Vec3(frame.camera.position.x, s.waterHeight, frame.camera.position.z));
    water.Set("u_waterSize", std::max(s.waterSize, 1.0f));
    water.Set("u_time", frame.time);
    water.SetLinear("u_waterColor", s.waterColor);
    water.SetLinear("u_waterFarColor", s.waterFarColor);
    water.SetLinear("u_skyHorizon", s.skyHorizon);
    glBindVertexArray(_waterVao);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++stats.drawCalls;
}

// Effects are hidden by the scene but not by each other, as they test depth without writing it.
// The depth function is not set here and carries over as GL_LEQUAL from MeshPass.
void GlBackend::EffectPass(const RenderFrame& frame, RenderStats& stats) {
    if (frame.effects.size() < 3)
        return;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _effect.Use();
    _effect.Set("u_viewProj", frame.camera.projection * frame.camera.view);
    glBindVertexArray(_effectVao);
    glBindBuffer(GL_ARRAY_BUFFER, _effectVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(frame.effects.size() * sizeof(EffectVertex)),
                 frame.effects.data(), GL_STREAM_DRAW);
    // Leftover vertices that do not fill a triangle are dropped: 8 / 3 * 3 = 6.
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(frame.effects.size() / 3 * 3));
    ++stats.drawCalls;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Depth is off, so commands stack in list order. Positions are scaled by the frame's size, not the
// scene's reduced one, which is why Compose holds this pass back until the scene has been
// stretched.
void GlBackend::UiPass(const RenderFrame& frame, RenderStats& stats) {
    const UiDrawList* ui = frame.ui;
    if (!ui || ui->commands.empty() || ui->vertices.empty() || ui->indices.empty())
        return;
    // UI vertices may index past the vertex list when a caller got it wrong: drop such lists whole
    // rather than let the GPU read outside the buffer.
    const size_t n = ui->vertices.size();
    if (std::any_of(ui->indices.begin(), ui->indices.end(), [n](uint32_t i) { return i >= n; })) {
        log::Warning("UI draw list indexes past its {0} vertices; UI skipped this frame", n);
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _ui.Use();
    _ui.Set("u_screen", Vec2(float(frame.width), float(frame.height)));
    _ui.Set("u_image", ImageUnit);
    glBindVertexArray(_uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, _uiVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(ui->vertices.size() * sizeof(UiVertex)), ui->vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _uiIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(ui->indices.size() * sizeof(uint32_t)),
                 ui->indices.data(), GL_STREAM_DRAW);
    for (const UiDrawCommand& c : ui->commands) {
        // a command reaching past the index data is cut to what exists
        if (c.indexCount == 0 || c.firstIndex >= ui->indices.size())
            continue;
        // With 100 indices, a command starting at 90 and asking for 30 draws 10. The test above
        // keeps the subtraction from wrapping around.
        uint32_t count = std::min<uint32_t>(c.indexCount, uint32_t(ui->indices.size() - c.firstIndex));
        if (c.scissor.enabled) {
            glEnable(GL_SCISSOR_TEST);
            // glScissor rejects a negative size and would keep the previous rectangle; a size of 0
            // draws nothing.
            glScissor(c.scissor.x, c.scissor.y, std::max(c.scissor.width, 0), std::max(c.scissor.height, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glActiveTexture(GL_TEXTURE0 + ImageUnit);
        glBindTexture(GL_TEXTURE_2D, _textures.Get(c.image, false));
        glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                       (void*)(size_t(c.firstIndex) * sizeof(uint32_t)));
        ++stats.drawCalls;
        ++stats.uiCommands;
    }
    // A scissor left on would also cut the next clear and the blits in Compose.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// width and height are the size drawn at, which Compose may make smaller than the frame's own.
// Instances are uploaded before ShadowPass because it already needs their offsets, and the shadow
// map is filled before the passes that sample it.
RenderStats GlBackend::Draw(const RenderFrame& frame, GLuint fbo, int width, int height, bool withUi) {
    RenderStats stats;
    if (!_ready || frame.width <= 0 || frame.height <= 0)
        return stats;
    // Advances before Upload stamps meshes with it. Screenshots count as frames too.
    ++_frame;
    UploadInstances(frame);
    Mat4 lightViewProj(1.0f);
    bool shadows = frame.settings.shadows && EnsureShadowMap(frame.settings.shadowMapSize);
    if (shadows) {
        // linear filtering makes the compare tap look at 2 x 2 texels; nearest, at one
        const GLenum filter = frame.settings.smoothShadows ? GL_LINEAR : GL_NEAREST;
        if (filter != _shadowFilter) {
            glBindTexture(GL_TEXTURE_2D, _shadowTex);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(filter));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(filter));
            _shadowFilter = filter;
        }
        lightViewProj = LightViewProj(frame);
        ShadowPass(frame, lightViewProj, stats);
    }
    // ShadowPass leaves its own framebuffer and viewport set, so both are set again here.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE0 + ShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadows ? _shadowTex : 0);
    const RenderFrame& fr = frame;
    // opaque first so that the water and the sky are only shaded where nothing covers them
    MeshPass(fr, lightViewProj, false, stats);
    WaterPass(fr, lightViewProj, stats);
    SkyPass(fr, lightViewProj, stats);
    MeshPass(fr, lightViewProj, true, stats);
    EffectPass(fr, stats);
    if (withUi)
        UiPass(fr, stats);
    glBindVertexArray(0);
    EvictUnusedMeshes();
    return stats;
}

// With antialiasing and scaling both on, the scene goes into the multisampled target, is resolved
// into the scaled one and stretched onto `out`. Antialiasing alone resolves straight into `out`,
// and with neither the scene is drawn there directly. A target that cannot be made only drops its
// feature. `out` is left bound, which Capture relies on.
RenderStats GlBackend::Compose(const RenderFrame& frame, GLuint out, int samples, Targets& targets) {
    if (!_ready || frame.width <= 0 || frame.height <= 0)
        return {};
    const int w = frame.width, h = frame.height;
    // a level change gives back the old shadow maps before any target of the new level is made, so
    // the two levels' buffers are never held at once
    if (frame.settings.shadows && EnsureShadowMap(frame.settings.shadowMapSize) && _static.tex)
        EnsureStaticShadow();
    int sw = w, sh = h;
    if (_renderScale < 1.0f) {
        // 1920 x 1080 at a scale of 0.75 gives 1440 x 810. The lower bound of 1 keeps a tiny scale
        // from giving an empty target.
        sw = std::clamp(int(std::lround(float(w) * _renderScale)), 1, w);
        sh = std::clamp(int(std::lround(float(h) * _renderScale)), 1, h);
    }
    // The smaller scene is drawn into a corner of `out`, on the depth buffer `out` has anyway, and only
    // its colour is copied aside to be stretched: the smaller target holds no depth of its own.
    const bool scaled = (sw != w || sh != h) && EnsureTarget(targets.scaled, sw, sh, 0, false);
    if (!scaled) {
        FreeTarget(targets.scaled); // its memory is not kept for a level that does not use it
        sw = w;
        sh = h;
    }
    const bool msaa = samples > 1 && EnsureTarget(targets.msaa, sw, sh, samples, true);
    if (!msaa)
        FreeTarget(targets.msaa);
    RenderStats stats = Draw(frame, msaa ? targets.msaa.fbo : out, sw, sh, !scaled);
    // Both sides have the same size, as resolving multisampled pixels requires. Without
    // antialiasing this copies the corner of `out` aside, because a blit that overlaps itself in
    // one framebuffer is undefined.
    if (msaa || scaled)
        Blit(msaa ? targets.msaa.fbo : out, sw, sh, scaled ? targets.scaled.fbo : out, sw, sh);
    if (scaled) {
        // stretched over the whole picture, then the UI on top at the picture's own size
        Blit(targets.scaled.fbo, sw, sh, out, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, out);
        glViewport(0, 0, w, h);
        UiPass(frame, stats);
        glBindVertexArray(0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, out);
    return stats;
}

// Copies colour only. Nearest filtering makes an equal-sized copy exact; linear smooths a
// stretched one.
void GlBackend::Blit(GLuint from, int fromWidth, int fromHeight, GLuint to, int toWidth, int toHeight) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    bool same = fromWidth == toWidth && fromHeight == toHeight;
    glBlitFramebuffer(0, 0, fromWidth, fromHeight, 0, 0, toWidth, toHeight, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
}

// In the page _frameSamples and _renderScale have no effect on the frame, though Capture still
// goes through Compose there.
RenderStats GlBackend::Render(const RenderFrame& frame) {
#ifdef __EMSCRIPTEN__
    // WebGL 2 resolves a multisampled framebuffer only into one of the same format, which the page's
    // canvas is not: the page draws straight into the canvas, smoothed by the context's own antialiasing
    // (asked for when the window is made), which a quality change cannot turn on or off
    return Draw(frame, 0, frame.width, frame.height, true);
#else
    int samples = 1;
    if (_frameSamples > 1 && _ready) {
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // Asking for more samples than the driver supports would make the storage call in
        // EnsureTarget fail.
        samples = std::min(_frameSamples, int(maxSamples));
    }
    RenderStats stats = Compose(frame, 0, samples, _frameTargets);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return stats;
#endif
}

// Leaves the target zeroed, so calling it on an empty one does nothing; Compose does so each frame
// for a feature that is off.
void GlBackend::FreeTarget(Target& t) {
    if (t.fbo)
        glDeleteFramebuffers(1, &t.fbo);
    if (t.color)
        glDeleteRenderbuffers(1, &t.color);
    if (t.depth)
        glDeleteRenderbuffers(1, &t.depth);
    t = {};
}

// Keeps the target when all arguments match and rebuilds it otherwise. Renderbuffers are enough,
// as these targets are drawn, blitted and read but not sampled. A rebuild leaves framebuffer 0
// bound, so callers bind their own afterwards. On failure t is empty and the next call tries
// again.
bool GlBackend::EnsureTarget(Target& t, int width, int height, int samples, bool depth) {
    if (t.fbo && t.width == width && t.height == height && t.samples == samples && (t.depth != 0) == depth)
        return true;
    FreeTarget(t);
    glGenFramebuffers(1, &t.fbo);
    glGenRenderbuffers(1, &t.color);
    glBindRenderbuffer(GL_RENDERBUFFER, t.color);
    // With 0 samples this makes ordinary single-sample storage.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
    if (depth) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        FreeTarget(t);
        return false;
    }
    t.width = width;
    t.height = height;
    t.samples = samples;
    return true;
}

// `out` is changed only on success. The picture goes through Draw, so a capture also advances
// _frame and replaces the caster hashes the next frame is compared with.
bool GlBackend::Capture(const RenderFrame& frame, Image& out) {
    if (!_ready) {
        log::Error("Screenshot failed: the renderer is not ready");
        return false;
    }
    // At the limit the pixels take 16384 x 16384 x 4 bytes, which is 1 GiB, and they are held
    // twice, in raw and in out.
    if (frame.width <= 0 || frame.height <= 0 || frame.width > 16384 || frame.height > 16384) {
        log::Error("Screenshot failed: invalid size {0} x {1}", frame.width, frame.height);
        return false;
    }
    // Single-sample, because glReadPixels cannot read a multisampled framebuffer; Compose resolves
    // into this one.
    if (!EnsureTarget(_capture, frame.width, frame.height, 0, true)) {
        log::Error("Screenshot failed: no offscreen framebuffer of {0} x {1}", frame.width, frame.height);
        return false;
    }
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    _capturing = true;
    // Has its own Targets, so a screenshot of another size does not make _frameTargets be rebuilt.
    Compose(frame, _capture.fbo, std::min(_captureSamples, int(maxSamples)), _captureTargets);
    _capturing = false;
    out.width = frame.width;
    out.height = frame.height;
    std::vector<uint8_t> raw(size_t(frame.width) * size_t(frame.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (uint64_t id : _capturedOnly)
        if (auto it = _meshes.find(id); it != _meshes.end()) {
            FreeMesh(it->second);
            _meshes.erase(it);
        }
    _capturedOnly.clear();
    // GL reads bottom row first; images are stored top row first
    out.rgba.resize(raw.size());
    size_t row = size_t(frame.width) * 4;
    // In a picture 3 rows high, stored row 0 comes from raw row 2.
    for (int y = 0; y < frame.height; ++y)
        std::memcpy(&out.rgba[size_t(y) * row], &raw[size_t(frame.height - 1 - y) * row], row);
    return true;
}

} // namespace engine::render

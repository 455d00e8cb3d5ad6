/*
 * Draws a fixed grid of instanced hex prisms in two passes, first depth as seen from the light,
 * then the lit view that samples that depth, and times whole frames. Init builds the shader
 * programs, the mesh with its per-tile offsets and the shadow target, and has to return true
 * before Measure is called. Measure runs DrawFrame for every warm-up and timed frame, then reduces
 * the sorted times to a median and a 99th percentile. The GL names kept in the object belong to
 * the context current during Init, so drawing and destruction need that context too.
 */
#include "bench/render/ReferenceDraw.h"

#include "engine/core/Math.h"
#include "engine/render/CameraMath.h"
#include "engine/render/MeshBuilder.h"
#include "sandbox/Sandbox.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace bench::render {

namespace {

using engine::Mat4;
using engine::Vec3;

// a_offset advances once per tile, not per vertex. It only moves the prism, so the normal passes
// through unchanged.
const char* const MainVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec3 a_offset;
uniform mat4 u_viewProj;
uniform mat4 u_lightViewProj;
out vec3 v_normal;
out vec4 v_lightPos;
void main() {
    vec4 world = vec4(a_position + a_offset, 1.0);
    v_normal = a_normal;
    v_lightPos = u_lightViewProj * world;
    gl_Position = u_viewProj * world;
}
)";

// The light-space position is mapped from -1..1 to 0..1 to match the shadow map's coordinates and
// depth. Subtracting 0.001 from the depth keeps a surface from shadowing itself through rounding:
// a z of 0.2 becomes 0.6 and is compared as 0.599. A face in full shadow or turned from the light
// keeps 0.25, one lit head-on reaches 1.0.
const char* const MainFragment = R"(#version 330 core
in vec3 v_normal;
in vec4 v_lightPos;
uniform sampler2DShadow u_shadowMap;
uniform vec3 u_toLight;
out vec4 o_color;
void main() {
    vec3 p = v_lightPos.xyz / v_lightPos.w * 0.5 + 0.5;
    float lit = texture(u_shadowMap, vec3(p.xy, p.z - 0.001));
    float d = max(dot(normalize(v_normal), u_toLight), 0.0);
    o_color = vec4(vec3(0.25 + 0.75 * d * lit), 1.0);
}
)";

// Reads locations 0 and 2 of the same vertex array as the main pass. The position must be computed
// as v_lightPos is in MainVertex, or the depths compared there would not match.
const char* const ShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec3 a_offset;
uniform mat4 u_lightViewProj;
void main() { gl_Position = u_lightViewProj * vec4(a_position + a_offset, 1.0); }
)";

// Empty because the pass has no colour output; the depth is written without help from the shader.
const char* const ShadowFragment = R"(#version 330 core
void main() {}
)";

// Returns 0 after printing the log when compilation fails. GL never uses 0 as the name of a real
// shader, so callers can test for it.
GLuint Compile(GLenum type, const char* source) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof(log), nullptr, log);
        std::fprintf(stderr, "reference draw: shader error: %s\n", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Link(const char* vertex, const char* fragment) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs)
        return 0;
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Deleting an attached shader only marks it; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

} // namespace

ReferenceDraw::~ReferenceDraw() {
    if (_mainProgram)
        glDeleteProgram(_mainProgram);
    if (_shadowProgram)
        glDeleteProgram(_shadowProgram);
    // Runs even if Init was never called, since glDeleteBuffers skips names that are 0.
    GLuint buffers[] = {_vbo, _ibo, _instances};
    glDeleteBuffers(3, buffers);
    if (_vao)
        glDeleteVertexArrays(1, &_vao);
    if (_shadowFbo)
        glDeleteFramebuffers(1, &_shadowFbo);
    if (_shadowTex)
        glDeleteTextures(1, &_shadowTex);
}

// Call it once per object, because it overwrites the stored GL names. On failure, the names
// already stored are left for the destructor to delete. tiles must be at least 1, since 0 would
// make cols 0 and divide by it.
bool ReferenceDraw::Init(int width, int height, int tiles, int shadowSize) {
    _width = width;
    _height = height;
    _tiles = tiles;
    _shadowSize = shadowSize;
    _mainProgram = Link(MainVertex, MainFragment);
    _shadowProgram = Link(ShadowVertex, ShadowFragment);
    if (!_mainProgram || !_shadowProgram)
        return false;

    // the sandbox's tile: radius 1, height 0.8, bevelled, laid out in the same square grid
    auto mesh = engine::render::MeshBuilder::HexPrism(1.0f, 0.8f, 0.07f);
    std::vector<float> vertices;
    // Six floats per vertex, position then normal, matching the stride and offsets given to the
    // attribute pointers below.
    for (size_t i = 0; i < mesh->positions.size(); ++i) {
        const Vec3& p = mesh->positions[i];
        const Vec3& n = mesh->normals[i];
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    std::vector<float> offsets;
    // The smallest square-like grid that holds all tiles: 400 gives 20 by 20, 10 gives 4 columns
    // and 3 rows with the last row part full.
    int cols = int(std::ceil(std::sqrt(float(tiles)))), rows = (tiles + cols - 1) / cols;
    // Hexagons of radius 1 are sqrt(3) wide and their rows interlock 1.5 apart; the factor 1.06
    // leaves a gap between tiles.
    float dx = std::sqrt(3.0f) * 1.06f, dz = 1.5f * 1.06f;
    for (int i = 0; i < tiles; ++i) {
        int c = i % cols, r = i / cols;
        // Centres the grid on the origin and shifts odd rows by half a tile so that they
        // interlock. With 400 tiles the first one lands at x = -9.5 * 1.836 = -17.44 and z = -9.5
        // * 1.59 = -15.1.
        offsets.insert(offsets.end(), {(float(c) - float(cols - 1) * 0.5f + ((r & 1) ? 0.5f : 0.0f)) * dx,
                                       -0.4f, (float(r) - float(rows - 1) * 0.5f) * dz});
    }
    _indexCount = GLsizei(mesh->indices.size());

    glGenVertexArrays(1, &_vao);
    glBindVertexArray(_vao);
    glGenBuffers(1, &_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), (void*)(3 * sizeof(float)));
    glGenBuffers(1, &_instances);
    glBindBuffer(GL_ARRAY_BUFFER, _instances);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(offsets.size() * sizeof(float)), offsets.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    // A divisor of 1 moves to the next offset per instance; without it the offsets would be read
    // per vertex.
    glVertexAttribDivisor(2, 1);
    glGenBuffers(1, &_ibo);
    // The index buffer binding is stored in the vertex array, so it has to be made while _vao is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->indices.size() * sizeof(uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);

    glGenTextures(1, &_shadowTex);
    glBindTexture(GL_TEXTURE_2D, _shadowTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize, shadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // sampler2DShadow needs compare mode: a lookup then returns the result of reference <= stored
    // depth, not the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTex, 0);
    GLenum none = GL_NONE;
    // Only depth is attached, so colour drawing and reading are switched off before the
    // completeness check.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

// Sets the GL state it depends on in every frame, so whatever was drawn before does not change the
// picture.
void ReferenceDraw::DrawFrame() {
    // the sandbox's view: the follow camera's offset and look-ahead over the arena's centre
    Vec3 eye{0, 7.5f, -12.5f}, target{0, 0, 4.0f};
    using engine::render::CameraMath;
    Mat4 view = CameraMath::View(eye, engine::math::LookRotation(target - eye));
    Mat4 proj = CameraMath::Projection(55.0f, CameraMath::Aspect(_width, _height), 0.3f, 600.0f);
    Vec3 dir = engine::math::Normalize(Vec3(0.6f, -0.8f, 0.45f));
    // The light looks along dir from 90 units behind the target, which puts the target about
    // midway in the 0.5 to 180 depth range. The box covers 30 units to each side of it.
    Mat4 lightView = glm::lookAt(target - dir * 90.0f, target, engine::math::Up);
    Mat4 lightProj = glm::ortho(-30.0f, 30.0f, -30.0f, 30.0f, 0.5f, 180.0f);
    Mat4 viewProj = proj * view, lightViewProj = lightProj * lightView;

    glBindVertexArray(_vao);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // glClear obeys the depth mask, so writing must be on before either depth buffer is cleared.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE); // the engine's conventions: clockwise front faces, back faces culled
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);

    // The shadow pass comes first because the main pass samples its result.
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glViewport(0, 0, _shadowSize, _shadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glUseProgram(_shadowProgram);
    glUniformMatrix4fv(glGetUniformLocation(_shadowProgram, "u_lightViewProj"), 1, GL_FALSE,
                       glm::value_ptr(lightViewProj));
    glDrawElementsInstanced(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr, _tiles);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The shadow pass left a square viewport of _shadowSize, so the window's size has to be set
    // again.
    glViewport(0, 0, _width, _height);
    glClearColor(0.8f, 0.88f, 0.96f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(_mainProgram);
    glUniformMatrix4fv(glGetUniformLocation(_mainProgram, "u_viewProj"), 1, GL_FALSE,
                       glm::value_ptr(viewProj));
    glUniformMatrix4fv(glGetUniformLocation(_mainProgram, "u_lightViewProj"), 1, GL_FALSE,
                       glm::value_ptr(lightViewProj));
    // dir points away from the light and the shader wants the way towards it. It is already unit
    // length, so the shader does not normalise it.
    glUniform3fv(glGetUniformLocation(_mainProgram, "u_toLight"), 1, glm::value_ptr(-dir));
    glUniform1i(glGetUniformLocation(_mainProgram, "u_shadowMap"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _shadowTex);
    glDrawElementsInstanced(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr, _tiles);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
}

ReferenceTimes ReferenceDraw::Measure(int warmup, int frames) {
    using Clock = std::chrono::steady_clock;
    // Null when no SDL window holds the current context; the frames are then timed without a swap.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    for (int i = 0; i < warmup; ++i) {
        DrawFrame();
        // Waits for the GPU, so no warm-up work runs over into the first timed frame.
        glFinish();
    }
    std::vector<double> ms;
    double cpuStart = sandbox::ProcessCpuMs();
    for (int i = 0; i < frames; ++i) {
        auto start = Clock::now();
        DrawFrame();
        if (window)
            SDL_GL_SwapWindow(window);
        // Waiting before the clock is read makes the time include the GPU's work and the swap, not
        // just the issuing of commands.
        glFinish();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    ReferenceTimes out;
    // With no timed frames the result stays all zero, and the division and indexing below are not
    // reached.
    if (ms.empty())
        return out;
    out.cpuMs = (sandbox::ProcessCpuMs() - cpuStart) / double(ms.size());
    std::sort(ms.begin(), ms.end());
    out.frames = int(ms.size());
    // Relies on the sort above. An even count takes the upper of the two middle values, ms[125]
    // for 250 frames.
    out.medianMs = ms[ms.size() / 2];
    // For 250 frames this is index 247, from 247.5 cut down; the min keeps the index inside the
    // list.
    out.p99Ms = ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.99))];
    return out;
}

} // namespace bench::render

#pragma once
// The yardstick for the render benchmark: a bare instanced draw of 400 hex prisms with a 2048² shadow
// pass redrawn every frame, nothing else (no sky, water, effects or UI), with fixed shaders of its own so
// that renderer changes never move it. Frame times of the sandbox taken on a loaded machine are compared
// as ratios to this figure, measured in the same run.
#include <epoxy/gl.h>

namespace bench::render {

struct ReferenceTimes {
    double medianMs = 0;
    double p99Ms = 0;
    double cpuMs = 0; // CPU time of the process per frame, every renderer thread included
    int frames = 0;
};

class ReferenceDraw {
public:
    ReferenceDraw() = default;
    ~ReferenceDraw();
    ReferenceDraw(const ReferenceDraw&) = delete;
    ReferenceDraw& operator=(const ReferenceDraw&) = delete;

    // Needs a current GL 3.3 context; false when a shader or the shadow framebuffer fails.
    bool Init(int width, int height, int tiles = 400, int shadowSize = 2048);
    // Draws `warmup` then `frames` frames, glFinish after each, and times the latter.
    ReferenceTimes Measure(int warmup, int frames);

private:
    void DrawFrame();

    int _width = 0, _height = 0, _shadowSize = 0, _tiles = 0;
    GLsizei _indexCount = 0;
    GLuint _mainProgram = 0, _shadowProgram = 0;
    GLuint _vao = 0, _vbo = 0, _ibo = 0, _instances = 0;
    GLuint _shadowFbo = 0, _shadowTex = 0;
};

} // namespace bench::render

#pragma once
// The engine sandbox: the engine's living example. The engine's systems (engine::runtime::Engine, in a
// window) around a small scene built by SandboxScene. Also the body of the render benchmark (bench/render)
// and of the visual test.
#include "sandbox/SandboxOptions.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::runtime {
class Engine;
}
namespace engine::render {
class Renderer;
}

namespace sandbox {

class SandboxScene;

struct FrameTimes {
    double medianMs = 0;
    double p99Ms = 0;
    double meanMs = 0;
    // CPU time of the whole process (every renderer thread included) per frame: the renderer's work, and
    // far steadier than the wall-clock figures on a machine that other jobs load
    double cpuMs = 0;
    int drawCalls = 0;
    int tileBatches = 0;
    int instances = 0;
    int frames = 0;
};

// CPU time used so far by every thread of this process, in milliseconds.
double ProcessCpuMs();

class Sandbox {
public:
    static constexpr int NoGlExitCode = 77; // the window or GL context could not be made

    explicit Sandbox(SandboxOptions options);
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    // Opens the window and builds the scene. False (with a log line) when there is no GL.
    bool Init();
    // Interactive run, or the screenshot when --screenshot was given. Returns the exit code.
    int Run();
    // Runs `frames` frames as fast as possible, finishing the GPU each frame.
    FrameTimes Measure(int warmup, int frames);
    // Renders the current scene offscreen into a PNG (and the probe file when asked).
    bool Screenshot(const std::string& path, const std::string& probesPath);

    engine::render::Renderer& GetRenderer();
    const SandboxOptions& Options() const { return _options; }

private:
    SandboxOptions _options;
    std::unique_ptr<engine::runtime::Engine> _engine;
    std::unique_ptr<SandboxScene> _scene;
};

} // namespace sandbox

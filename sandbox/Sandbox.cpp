#include "sandbox/Sandbox.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/SaveFolder.h"
#include "engine/platform/SdlWindowBackend.h"
#include "engine/render/DevOverlay.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "sandbox/SandboxScene.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>

namespace sandbox {

using namespace engine;

Sandbox::Sandbox(SandboxOptions options) : _options(std::move(options)) {}

Sandbox::~Sandbox() {
    // the scene's objects first (their hooks still reach the systems), then the scene's own hooks on the
    // frame loop, then the engine
    if (_engine)
        _engine->World().DestroyAll();
    _scene.reset();
    _engine.reset();
}

engine::render::Renderer& Sandbox::GetRenderer() {
    return _engine->Renderer();
}

bool Sandbox::Init() {
    runtime::EngineOptions e;
    e.headless = false;
    e.title = "Hex Derby engine sandbox";
    e.width = _options.width;
    e.height = _options.height;
    e.fullscreen = _options.fullscreen;
    e.vsync = _options.vsync;
    e.seed = 20260101;
    const bool offscreen = !_options.screenshot.empty();
    e.hiddenWindow = offscreen;
    e.sound = !offscreen;
    // as the game is configured (the quality level decides the multisampling); screenshots keep theirs
    // unsampled so pictures match across machines
    e.msaaSamples = offscreen ? 0 : 4;
    e.quality = _options.quality;
    std::string error;
    if (auto folder = platform::SaveFolder::Resolve(_options.saveDir, error))
        e.screenshotDir = *folder; // F12 pictures; the sandbox keeps no preferences
    _engine = std::make_unique<runtime::Engine>(std::move(e));
    if (!_engine->Window() || _engine->RenderBackend().IsHeadless())
        return false; // no window or no GL: the caller says so
    if (offscreen)
        _engine->Window()->SetFixedFrameTime(1.0 / 60.0); // the same picture on every machine
    log::Info("Sandbox renderer: {0}", render::GlBackend::RendererName());
    _engine->Ui().LoadDefaultFont(SandboxScene::AssetPath("fonts/DejaVuSans-Bold.ttf"));

    _scene = std::make_unique<SandboxScene>(_engine->World(), _engine->Renderer(), _engine->Ui(), _options);
    _scene->Build();
    if (render::DevOverlay* overlay = _engine->EnableDevOverlay())
        overlay->AddPanel("Sandbox", [this] { _scene->DrawDevPanel(_engine->Renderer().LastStats()); });
    return true;
}

int Sandbox::Run() {
    if (!_options.screenshot.empty()) {
        // let physics settle, the UI lay out and the camera arrive before the picture
        for (int i = 0; i < 45; ++i)
            _engine->RunFrame();
        return Screenshot(_options.screenshot, _options.probes) ? 0 : 1;
    }
    if (_options.frames > 0)
        _engine->App().SetFrameLimit(_options.frames);
    platform::Application::InstallSignalHandlers();
    int code = _engine->Run();
    platform::Application::RestoreSignalHandlers();
    return code;
}

bool Sandbox::Screenshot(const std::string& path, const std::string& probesPath) {
    if (!_engine->Renderer().SaveScreenshot(path))
        return false;
    if (!probesPath.empty() && !_scene->WriteProbes(probesPath))
        return false;
    return true;
}

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

FrameTimes Sandbox::Measure(int warmup, int frames) {
    using Clock = std::chrono::steady_clock;
    // every frame of the engine finishes its GL work before the clock stops
    for (int i = 0; i < warmup; ++i)
        _engine->RunFrame();
    std::vector<double> ms;
    ms.reserve(size_t(std::max(frames, 0)));
    FrameTimes out;
    double cpuStart = ProcessCpuMs();
    for (int i = 0; i < frames; ++i) {
        auto start = Clock::now();
        if (!_engine->RunFrame())
            break;
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    if (ms.empty())
        return out;
    out.frames = int(ms.size());
    out.cpuMs = (ProcessCpuMs() - cpuStart) / double(ms.size());
    double sum = 0;
    for (double v : ms)
        sum += v;
    out.meanMs = sum / double(ms.size());
    std::sort(ms.begin(), ms.end());
    out.medianMs = ms[ms.size() / 2];
    out.p99Ms = ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.99))];
    const render::RenderStats& s = _engine->Renderer().LastStats();
    out.drawCalls = s.drawCalls;
    out.instances = s.instances;
    out.tileBatches = _scene->TileDrawCalls();
    return out;
}

} // namespace sandbox

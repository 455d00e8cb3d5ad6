#include "sandbox/Sandbox.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/SaveFolder.h"
#include "engine/platform/SdlWindowBackend.h"
#include "engine/render/DevOverlay.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "sandbox/SandboxScene.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>

namespace sandbox {

using namespace engine;

Sandbox::Sandbox(SandboxOptions options) : _options(std::move(options)) {}

Sandbox::~Sandbox() {
    // the scene's components go first (their hooks still reach the systems), then the systems in the
    // reverse order of their making; the GL context (in the application's backend) goes last
    if (_world)
        _world->DestroyAll();
    _scene.reset();
    _overlay.reset();
    _ui.reset();
    _renderer.reset();
    _gl.reset();
    _audio.reset();
    _physics.reset();
    _world.reset();
    if (_input && _sdlInput)
        _input->RemoveBackend(_sdlInput.get());
    _sdlInput.reset();
    _input.reset();
    _app.reset();
}

bool Sandbox::Init() {
    platform::WindowOptions w;
    w.title = "Hex Derby engine sandbox";
    w.width = _options.width;
    w.height = _options.height;
    w.fullscreen = _options.fullscreen;
    w.vsync = _options.vsync;
    bool offscreen = !_options.screenshot.empty();
    w.hidden = offscreen;
    // the benchmark measures the renderer's own work: no multisampled window there
    w.msaaSamples = (offscreen || _options.benchFrames > 0) ? 0 : 4;
    auto window = platform::SdlWindowBackend::Create(w);
    if (!window)
        return false;
    _window = window.get();
    if (offscreen)
        _window->SetFixedFrameTime(1.0 / 60.0); // the same picture on every machine
    _app = std::make_unique<platform::Application>(std::move(window), 20260101);
    FrameLoop& loop = _app->Loop();

    _input = std::make_unique<input::Input>();
    _input->Attach(loop);
    _sdlInput = std::make_unique<input::SdlInputBackend>(*_input, true);
    _input->AddBackend(_sdlInput.get());
    _window->AddEventHook([this](const SDL_Event& e) { _sdlInput->HandleEvent(e); });

    _world = std::make_unique<scene::World>(loop, _app->GetTime(), _app->GetRandom());
    _world->Systems().Set<input::Input>(_input.get());
    _physics = std::make_unique<physics::PhysicsWorld>(loop, _app->GetTime(), *_world);
    _audio = std::make_unique<audio::AudioSystem>(audio::AudioSystem::OpenBackend(offscreen));
    _audio->Attach(loop);
    _world->Systems().Set<audio::AudioSystem>(_audio.get());

    _gl = std::make_unique<render::GlBackend>();
    if (!_gl->Init())
        return false;
    log::Info("Sandbox renderer: {0}", render::GlBackend::RendererName());
    _renderer = std::make_unique<render::Renderer>(loop, *_world, *_gl);
    _ui = std::make_unique<ui::UiSystem>(*_world, _input.get());
    _ui->Attach(loop);
    _world->Systems().Set<ui::UiSystem>(_ui.get());
    _ui->LoadDefaultFont(SandboxScene::AssetPath("fonts/DejaVuSans-Bold.ttf"));
    _renderer->SetUiDrawList(&_ui->DrawList());
    _overlay = std::make_unique<render::DevOverlay>();
    _overlay->Init(_window->Window(), _window->Context());
    _window->AddEventHook([this](const SDL_Event& e) { _overlay->HandleEvent(e); });
    _renderer->AfterDraw([this] { _overlay->Draw(); });

    // the drawable size reaches the renderer and the UI before anything of the frame reads it
    loop.Add(
        FramePhase::Input, [this] { SyncScreenSize(); }, -1000);
    SyncScreenSize();

    std::string error;
    if (auto folder = platform::SaveFolder::Resolve(_options.saveDir, error))
        _saveDir = folder->string();
    _window->AddEventHook([this](const SDL_Event& e) {
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F12 && !e.key.repeat && !_saveDir.empty())
            _renderer->RequestScreenshot(
                (std::filesystem::path(_saveDir) / render::Renderer::TimestampedName()).string());
    });

    _scene = std::make_unique<SandboxScene>(*_world, *_renderer, *_ui, _options);
    _scene->Build();
    _overlay->AddPanel("Sandbox", [this] { _scene->DrawDevPanel(_renderer->LastStats()); });
    return true;
}

void Sandbox::SyncScreenSize() {
    platform::ScreenSize s = _window->GetScreenSize();
    if (!s.IsValid())
        return; // minimised: keep the last size, skip layout changes
    _renderer->SetScreenSize(s.width, s.height);
    _ui->SetScreenSize(s.width, s.height);
    platform::ScreenSize points = _window->WindowSize();
    _sdlInput->SetWindowSize(points.width, points.height, s.width, s.height);
}

int Sandbox::Run() {
    if (!_options.screenshot.empty()) {
        // let physics settle, the UI lay out and the camera arrive before the picture
        for (int i = 0; i < 45; ++i)
            _app->RunFrame();
        return Screenshot(_options.screenshot, _options.probes) ? 0 : 1;
    }
    if (_options.frames > 0)
        _app->SetFrameLimit(_options.frames);
    platform::Application::InstallSignalHandlers();
    int code = _app->Run();
    platform::Application::RestoreSignalHandlers();
    return code;
}

bool Sandbox::Screenshot(const std::string& path, const std::string& probesPath) {
    if (!_renderer->SaveScreenshot(path))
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
    for (int i = 0; i < warmup; ++i) {
        _app->RunFrame();
        glFinish();
    }
    std::vector<double> ms;
    ms.reserve(size_t(std::max(frames, 0)));
    FrameTimes out;
    double cpuStart = ProcessCpuMs();
    for (int i = 0; i < frames; ++i) {
        auto start = Clock::now();
        if (!_app->RunFrame())
            break;
        glFinish();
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
    const render::RenderStats& s = _renderer->LastStats();
    out.drawCalls = s.drawCalls;
    out.instances = s.instances;
    out.tileBatches = _scene->TileDrawCalls();
    return out;
}

} // namespace sandbox

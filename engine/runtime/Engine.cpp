#include "engine/runtime/Engine.h"
#include "engine/render/GraphicsQualityControl.h"

#include "engine/assets/FileWatcher.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SdlWindowBackend.h"
#include "engine/render/DevOverlay.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Renderer.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/NoticeBoard.h"
#include "engine/ui/UiSystem.h"

#ifdef __EMSCRIPTEN__
#include "engine/runtime/WebPage.h"
#endif

namespace engine::runtime {

namespace {

// A system owned by the application that is also listed in the world's systems: the entry leaves the
// registry right before the system is destroyed.
template <class T>
void ListInWorld(platform::Application& app, scene::World& world, T& system, const std::string& name) {
    world.Systems().Set<T>(&system);
    app.AddShutdown("unlist " + name, [&world] { world.Systems().Set<T>(nullptr); });
}

} // namespace

Engine::Engine(EngineOptions options) : _options(std::move(options)) {
    _app = std::make_unique<platform::Application>(MakeBackend(), _options.seed);
    _app->GetReachability().Set(_options.online ? platform::NetworkReachability::LocalAreaNetwork
                                                : platform::NetworkReachability::None);
    CreateSystems();
    HookScreenSize();
    HookFocusAndQuit();
    HookScreenshotKey();
#ifdef __EMSCRIPTEN__
    _app->Emplace<WebPage>("web page", *_app, *_ui, *_input, _prefs);
#endif
}

Engine::~Engine() {
    if (_app)
        _app->Shutdown();
}

std::unique_ptr<platform::IPlatformBackend> Engine::MakeBackend() {
    if (!_options.headless) {
        platform::WindowOptions w;
        w.width = _options.width;
        w.height = _options.height;
        w.fullscreen = _options.fullscreen;
        w.hidden = _options.hiddenWindow;
        w.vsync = _options.vsync;
        w.title = _options.title;
        w.msaaSamples = 0; // the renderer multisamples into a framebuffer of its own, by quality level
        if (auto window = platform::SdlWindowBackend::Create(w)) {
            _window = window.get();
            return window;
        }
        log::Warning("No window could be opened: running headless");
    }
    platform::ScreenSize screen = platform::HeadlessBackend::DefaultScreen;
    if (_options.width > 0 && _options.height > 0)
        screen = {_options.width, _options.height};
    auto headless = std::make_unique<platform::HeadlessBackend>(_options.headlessFrameTime, screen);
    _headlessBackend = headless.get();
    return headless;
}

void Engine::CreateSystems() {
    platform::Application& app = *_app;
    FrameLoop& loop = app.Loop();
    Time& time = app.GetTime();

    // The store goes last at shutdown, flushed after every system that might still write to it.
    if (!_options.saveDir.empty()) {
        _prefs = &app.Emplace<platform::PreferenceStore>("preference store", _options.saveDir / "prefs.json");
        // the game's saves are written off the main thread; the quit's flush waits for the last of them
        _prefs->WriteInBackground(true);
        app.AddShutdown("flush preferences", [prefs = _prefs] { prefs->Flush(); });
        _prefs->OnDiskFull([] { return log::GiveUpFileSpace(); }); // the saves come before the log
        _saveResultsHook = loop.Add(
            FramePhase::Update, [prefs = _prefs] { prefs->DeliverWrites(); }, FrameOrder::AppNotifications,
            "save results");
        app.AddShutdown("save results hook", [this] { _saveResultsHook.Reset(); });
    }

    _scheduler = &app.Emplace<rx::FrameScheduler>("frame scheduler", loop, time);
    _tweens = &app.Emplace<tween::TweenManager>("tweens", loop, time);
    _routines = &app.Emplace<async::RoutineScheduler>("routines", loop, time);

    _input = &app.Emplace<input::Input>("input");
    _input->Attach(loop);
    if (_window) {
        _sdlInput = &app.Emplace<input::SdlInputBackend>("SDL input", *_input);
        auto hook = _window->AddEventHook([sdl = _sdlInput](const SDL_Event& e) { sdl->HandleEvent(e); });
        app.AddShutdown("SDL input hook", [window = _window, hook] { window->RemoveEventHook(hook); });
    } else {
        _scriptedInput = &app.Emplace<input::ScriptedInputBackend>("scripted input", *_input);
    }

    _files = &app.Emplace<assets::FileWatcher>("file watcher", loop);

    _world = &app.Emplace<scene::World>("scene world", loop, time, app.GetRandom());
    ListInWorld(app, *_world, *_scheduler, "frame scheduler");
    ListInWorld(app, *_world, *_tweens, "tweens");
    ListInWorld(app, *_world, *_routines, "routines");
    ListInWorld(app, *_world, *_input, "input");

    _physics = &app.Emplace<physics::PhysicsWorld>("physics", loop, time, *_world); // lists itself

    _audio = &app.Emplace<audio::AudioSystem>("audio",
                                              audio::AudioSystem::OpenBackend(!_window || !_options.sound));
    _audio->Attach(loop);
    ListInWorld(app, *_world, *_audio, "audio");

    _ui = &app.Emplace<ui::UiSystem>("ui", *_world, _input);
    _ui->Attach(loop);
    _ui->SetSafeArea(_options.safeAreaLeft, _options.safeAreaTop, _options.safeAreaRight,
                     _options.safeAreaBottom);
    ListInWorld(app, *_world, *_ui, "ui");
    _notices = &app.Emplace<ui::NoticeBoard>("notice board", *_world, loop, time);
    ListInWorld(app, *_world, *_notices, "notice board");
    if (_prefs) { // a save that cannot land is news to the player, once; the log has it too
        _prefs->OnSaveProblem(
            [notices = _notices](const std::string& message) { notices->Show(message, 6); });
        app.AddShutdown("save problem notices", [prefs = _prefs] { prefs->OnSaveProblem({}); });
    }

    render::GlBackend* glBackend = nullptr;
    if (_window) {
        auto& gl = app.Emplace<render::GlBackend>("GL backend");
        if (gl.Init(platform::SdlWindowBackend::UsesGles()))
            _renderBackend = glBackend = &gl;
        else
            log::Warning("The GL renderer does not start on this context: drawing nothing");
    }
    if (!_renderBackend)
        _renderBackend = &app.Emplace<render::NullRenderBackend>("null render backend");
    _renderer = &app.Emplace<render::Renderer>("renderer", loop, *_world, *_renderBackend); // lists itself
    if (_renderBackend != nullptr && !_renderBackend->IsHeadless()) {
        render::GraphicsQualityControl::Setup quality;
        quality.flag = _options.quality;
        constexpr const char* key = render::GraphicsQualityControl::PreferenceKey;
        if (_prefs) {
            quality.stored = _prefs->GetString(key);
            quality.store = [prefs = _prefs](const std::string& choice) { prefs->SetString(key, choice); };
        }
        quality.glRenderer = render::GlBackend::RendererName();
        quality.maxSamples = _options.msaaSamples;
        _quality = &app.Emplace<render::GraphicsQualityControl>("graphics quality", loop, *_renderer,
                                                                std::move(quality));
        ListInWorld(app, *_world, *_quality, "graphics quality");
    }
    _renderer->SetUiDrawList(&_ui->DrawList());
    if (!_window) { // headless: no picture is ever looked at
        _renderer->SetDrawing(false);
        _ui->SetDrawing(false);
    }
    if (glBackend && !platform::SdlWindowBackend::UsesGles()) {
        // The driver may be at most one frame behind when the next frame's clock starts. Drivers that do
        // not throttle the swap (software GL, the offscreen video driver) would otherwise queue dozens of
        // frames and then stall for all of them at once: a clamped 0.333-s frame that loses game time, so
        // the 500-ms wait of the start-up took twice as long as it should. One frame and no more: the
        // driver draws a frame while the game updates and sends the next (a whole finish per frame left
        // the software renderer's threads idle through the game's update and the main thread idle through
        // their drawing). (The page's browser paces its frames itself.)
        _gpuFinishHook = loop.Add(
            FramePhase::Render, [glBackend] { glBackend->EndFrame(); }, FrameOrder::GpuFinish, "gpu finish");
    }

    // Registered last, so it runs first: the scene's objects get their disable and destroy hooks while
    // every system they unregister from is still there.
    app.AddShutdown("scene objects", [world = _world] { world->DestroyAll(); });
}

void Engine::HookScreenSize() {
    auto apply = [this] {
        platform::ScreenSize s = _app->GetScreenSize();
        if (!s.IsValid())
            return;
        _ui->SetScreenSize(s.width, s.height);
        _renderer->SetScreenSize(s.width, s.height);
    };
    apply();
    // before the input update and the UI's pointer routing, so a resize is laid out in the same frame
    _screenSizeHook = _app->Loop().Add(FramePhase::Input, apply, FrameOrder::ScreenSize, "screen size");
    _app->AddShutdown("screen size hook", [this] { _screenSizeHook.Reset(); });
}

void Engine::HookFocusAndQuit() {
    // Input is ignored from the quit on, and nothing stays held while the window is in the background.
    auto onQuit = _app->OnQuit([input = _input] { input->ReleaseAll(); });
    auto onFocus = _app->OnFocusChanged([input = _input](bool focused) {
        if (!focused)
            input->ReleaseAll();
    });
    _app->AddShutdown("input focus listeners", [app = _app.get(), onQuit, onFocus] {
        app->RemoveListener(onQuit);
        app->RemoveListener(onFocus);
    });
}

void Engine::HookScreenshotKey() {
    const std::filesystem::path folder =
        _options.screenshotDir.empty() ? _options.saveDir : _options.screenshotDir;
    if (folder.empty())
        return; // nowhere to put the picture
    // read after the input phase, so the picture is of the frame in which F12 went down
    _screenshotKeyHook = _app->Loop().Add(
        FramePhase::Update,
        [this, folder] {
            if (_input->GetKeyDown(input::Key::F12) && !_renderer->HasPendingScreenshot())
                _renderer->RequestScreenshot((folder / render::Renderer::TimestampedName()).string());
        },
        FrameOrder::Default, "screenshot key");
    _renderer->OnScreenshotDone([notices = _notices](const std::string& path, bool saved) {
        notices->Show(saved ? "Screenshot saved " + std::filesystem::path(path).filename().string()
                            : std::string("Screenshot not saved (the log says why)"));
    });
    _app->AddShutdown("screenshot key hook", [this] {
        _screenshotKeyHook.Reset();
        _renderer->OnScreenshotDone({});
    });
}

render::DevOverlay* Engine::EnableDevOverlay() {
    if (_devOverlay || !render::DevOverlay::CompiledIn() || !_window)
        return _devOverlay;
    auto& overlay = _app->Emplace<render::DevOverlay>("developer overlay");
    if (!overlay.Init(_window->Window(), _window->Context()))
        return nullptr;
    _devOverlay = &overlay;
    auto hook = _window->AddEventHook([&overlay](const SDL_Event& e) { overlay.HandleEvent(e); });
    _renderer->AfterDraw([&overlay] { overlay.Draw(); });
    _world->Systems().Set<render::DevOverlay>(&overlay);
    // before the overlay goes: nothing reaches it any more
    _app->AddShutdown("developer overlay hooks", [this, hook] {
        _window->RemoveEventHook(hook);
        _renderer->AfterDraw({});
        _world->Systems().Set<render::DevOverlay>(nullptr);
        _devOverlay = nullptr;
    });
    return _devOverlay;
}

int Engine::Run() {
    return _app->Run();
}

bool Engine::RunFrame() {
    return _app->RunFrame();
}

scene::SceneManager& Engine::Scenes() {
    return _world->Scenes();
}

di::Scope& Engine::CreateRootScope(std::string name) {
    std::string step = "scope " + name;
    // destroying a scope disposes it (its children first)
    di::Scope& scope = _app->Emplace<di::Scope>(step, std::move(name), &_app->Loop(), _world);
    BindSystems(scope);
    return scope;
}

void Engine::BindSystems(di::Scope& scope) {
    scope.BindInstance(*_app);
    scope.BindInstance(_app->GetTime());
    scope.BindInstance(_app->GetRandom());
    scope.BindInstance(_app->GetReachability());
    scope.BindInstance(*_scheduler);
    scope.BindInstance(*_tweens);
    scope.BindInstance(*_routines);
    scope.BindInstance(*_files);
    scope.BindInstance(*_input);
    scope.BindInstance(*_world);
    scope.BindInstance(_world->Scenes());
    scope.BindInstance(*_physics);
    scope.BindInstance(*_audio);
    scope.BindInstance(*_ui);
    scope.BindInstance(*_notices);
    scope.BindInstance(*_renderer);
    if (_prefs)
        scope.BindInstance(*_prefs);
}

} // namespace engine::runtime

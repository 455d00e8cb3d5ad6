#include "app/AppRunner.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SaveFolder.h"

#ifdef HD_HAVE_RX
#include "engine/rx/FrameScheduler.h"
#endif
#ifdef HD_HAVE_TWEEN
#include "engine/tween/TweenManager.h"
#endif
#ifdef HD_HAVE_ASYNC
#include "engine/async/RoutineScheduler.h"
#endif
#ifdef HD_HAVE_SCENE
#include "engine/scene/World.h"
#endif
#ifdef HD_HAVE_INPUT
#include "engine/input/Input.h"
#endif
#ifdef HD_HAVE_WINDOW
#include "engine/platform/SdlWindowBackend.h"
#if defined(HD_HAVE_INPUT)
#include "engine/input/SdlInputBackend.h"
#endif
#endif

#include <fmt/format.h>

#include <ostream>
#include <random>

namespace app {
namespace platform = engine::platform;

AppRunner::AppRunner(AppOptions options) : _options(std::move(options)) {}

std::unique_ptr<platform::IPlatformBackend> AppRunner::MakeBackend() {
    if (!_options.headless) {
#ifdef HD_HAVE_WINDOW
        platform::WindowOptions window;
        window.fullscreen = _options.fullscreen;
        if (_options.width > 0) {
            window.width = _options.width;
            window.height = _options.height;
        }
        if (auto backend = platform::SdlWindowBackend::Create(window)) {
            _window = backend.get();
            return backend;
        }
        engine::log::Info("No window could be opened: running headless");
#else
        engine::log::Info("No window backend in this build: running headless");
#endif
        // a bounded run when no --frames was given, so a desktop run does not spin unseen forever
        _options.headless = true;
        if (_options.frames < 0)
            _options.frames = 600;
    }
    return std::make_unique<platform::HeadlessBackend>();
}

int AppRunner::Run(std::ostream& out, std::ostream& err) {
    std::string problem;
    auto saveDir = platform::SaveFolder::Resolve(_options.saveDir, problem);
    if (!saveDir) {
        err << "hexderby: " << problem << "\n";
        return _options.saveDir.empty() ? 1 : 2;
    }
    engine::log::Init((*saveDir / "hexderby.log").string());

    uint64_t seed = _options.seed ? *_options.seed : std::random_device{}();
    platform::Application app(MakeBackend(), seed);
    platform::Application::InstallSignalHandlers(); // before the first line, which scripts may wait for
    engine::log::Info("Hex Derby starting: seed {0}, save folder {1}", seed, saveDir->string());
    app.GetReachability().Set(_options.online ? platform::NetworkReachability::LocalAreaNetwork
                                              : platform::NetworkReachability::None);
    app.SetFrameLimit(_options.frames);

    // Registration order is creation order; shutdown runs the other way round, so the store is flushed
    // after every system that might still write to it, and goes last.
    auto& prefs = app.Emplace<platform::PreferenceStore>("preference store", *saveDir / "prefs.json");
    app.AddShutdown("flush preferences", [&prefs] { prefs.Flush(); });
    auto& time = app.GetTime();
    auto& loop = app.Loop();
    std::vector<std::string> systems;
#ifdef HD_HAVE_RX
    app.Emplace<engine::rx::FrameScheduler>("frame scheduler", loop, time);
    systems.push_back("rx");
#endif
#ifdef HD_HAVE_TWEEN
    app.Emplace<engine::tween::TweenManager>("tweens", loop, time);
    systems.push_back("tween");
#endif
#ifdef HD_HAVE_ASYNC
    app.Emplace<engine::async::RoutineScheduler>("routines", loop, time);
    systems.push_back("async");
#endif
#ifdef HD_HAVE_INPUT
    auto& input = app.Emplace<engine::input::Input>("input");
    input.Attach(loop);
    app.OnQuit([&input] { input.ReleaseAll(); }); // input is ignored from the quit on
    app.OnFocusChanged([&input](bool focused) {
        if (!focused)
            input.ReleaseAll();
    });
    systems.push_back("input");
#ifdef HD_HAVE_WINDOW
    if (_window) {
        auto& sdlInput = app.Emplace<engine::input::SdlInputBackend>("window input", input);
        input.AddBackend(&sdlInput);
        auto hook = _window->AddEventHook([&sdlInput](const SDL_Event& e) { sdlInput.HandleEvent(e); });
        app.AddShutdown("window input hook", [this, hook, &input, &sdlInput] {
            _window->RemoveEventHook(hook);
            input.RemoveBackend(&sdlInput);
        });
    }
#endif
#endif
#ifdef HD_HAVE_SCENE
    auto& world = app.Emplace<engine::scene::World>("scene world", loop, time, app.GetRandom());
    // the scene's objects get their destroy hooks before the world and the schedulers go
    app.AddShutdown("scene objects", [&world] { world.DestroyAll(); });
    systems.push_back("scene");
#endif

    int code = app.Run();
    platform::Application::RestoreSignalHandlers();

    std::string systemList;
    for (const auto& s : systems)
        systemList += (systemList.empty() ? "" : ", ") + s;
    std::string summary = fmt::format(
        "hexderby: {} frames, {:.2f} s of game time, exit reason: {}{}, seed {}, {} screen {}x{}, systems: "
        "{}",
        app.FramesRun(), app.GetTime().TimeSinceStart(), platform::QuitReasonName(app.GetQuitReason()),
        code == platform::Application::ForcedExitCode ? " (forced by a second quit)" : "", seed,
        app.Backend().IsHeadless() ? "headless" : "window", app.GetScreenSize().width,
        app.GetScreenSize().height, systemList.empty() ? "none" : systemList);
    engine::log::Info("{0}", summary);
    out << summary << "\n";
    return code;
}

} // namespace app

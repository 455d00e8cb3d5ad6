#pragma once
// One run of the engine: creates and owns every engine system in the right order and hooks them into the
// Application's frame loop. The game, the app and the test fixture all start from here, so this is the one
// place that wires engine systems together; a new system is one line in Engine.cpp.
//
// Creation order (shutdown runs the other way round, after the game's container scopes):
//   Application + backend (headless, or an SDL window with GL; a window that cannot open falls back to
//   headless with a log line) -> preference store (when a save folder is given) -> rx::FrameScheduler ->
//   tween::TweenManager -> async::RoutineScheduler -> input::Input (+ scripted or SDL backend) ->
//   assets::FileWatcher -> scene::World -> physics::PhysicsWorld -> audio::AudioSystem -> ui::UiSystem ->
//   ui::NoticeBoard -> render backend (null headless, GL windowed) -> render::Renderer.
// Every system is reachable through World().Systems() as well, so components find them without globals.
// At shutdown the scene's objects are destroyed (their hooks run) while every system is still alive.
#include "engine/platform/Application.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace engine::rx {
class FrameScheduler;
}
namespace engine::tween {
class TweenManager;
}
namespace engine::async {
class RoutineScheduler;
}
namespace engine::di {
class Scope;
}
namespace engine::scene {
class World;
class SceneManager;
} // namespace engine::scene
namespace engine::physics {
class PhysicsWorld;
}
namespace engine::input {
class Input;
class ScriptedInputBackend;
class SdlInputBackend;
} // namespace engine::input
namespace engine::audio {
class AudioSystem;
}
namespace engine::ui {
class NoticeBoard;
class UiSystem;
} // namespace engine::ui
namespace engine::render {
class DevOverlay;
class IRenderBackend;
class Renderer;
class GraphicsQualityControl;
} // namespace engine::render

namespace engine::assets {
class FileWatcher;
}
namespace engine::platform {
class HeadlessBackend;
class PreferenceStore;
class SdlWindowBackend;
} // namespace engine::platform

namespace engine::runtime {

struct EngineOptions {
    bool headless = true;
    uint64_t seed = 12345;
    // Folder of the preference store ("prefs.json"); empty: the run has no store.
    std::filesystem::path saveDir;
    // Where F12 puts its screenshots; empty: the save folder (no screenshots without either).
    std::filesystem::path screenshotDir;
    // Drawable size in pixels; 0 x 0: the backend's default (a portrait phone headless, 1280 x 720 windowed).
    int width = 0;
    int height = 0;
    bool online = false; // network reachability reads "none" unless set
    // A phone's insets in pixels from the left, top, right and bottom edges (--safe-area): the UI is laid
    // out inside them.
    float safeAreaLeft = 0, safeAreaTop = 0, safeAreaRight = 0, safeAreaBottom = 0;
    // headless only: the fixed real time of every frame
    double headlessFrameTime = 1.0 / 60.0;
    // windowed only
    bool fullscreen = false;
    bool hiddenWindow = false; // offscreen runs (screenshots, start-up benchmark)
    bool vsync = true;
    std::string title = "Hex Derby";
    int msaaSamples = 4; // the most multisampling any quality level may use; 0 = none
    // --quality: "auto", "low", "medium" or "high"; empty: the preference store's choice (auto without one)
    std::string quality;
    bool sound = true; // false: the silent audio backend even with a window

    // A run of the real game in a hidden window (benchmarks, picture tests): the given size and seed,
    // vsync off, its store in `saveDir`.
    static EngineOptions HiddenWindow(int width, int height, uint64_t seed, std::filesystem::path saveDir) {
        EngineOptions o;
        o.headless = false;
        o.hiddenWindow = true;
        o.vsync = false;
        o.width = width;
        o.height = height;
        o.seed = seed;
        o.saveDir = std::move(saveDir);
        return o;
    }
};

class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine(); // runs the shutdown steps that have not run yet
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Runs frames until the quit sequence is over; returns the exit code.
    int Run();
    // One frame; false once the loop has ended.
    bool RunFrame();

    // A root container scope that ticks with the frame loop, injects into this world and has every
    // engine system bound as a given instance (BindSystems). It is disposed at shutdown before any engine
    // system goes (scopes created later are disposed first).
    di::Scope& CreateRootScope(std::string name);
    // Binds the application, clock, random generator and every system (and the preference store when there
    // is one) into `scope` as given instances, so services name them as constructor arguments.
    void BindSystems(di::Scope& scope);

    const EngineOptions& Options() const { return _options; }
    bool IsHeadless() const { return _headlessBackend != nullptr; }

    platform::Application& App() { return *_app; }
    FrameLoop& Loop() { return _app->Loop(); }
    Time& GetTime() { return _app->GetTime(); }
    Random& GetRandom() { return _app->GetRandom(); }
    rx::FrameScheduler& Scheduler() { return *_scheduler; }
    tween::TweenManager& Tweens() { return *_tweens; }
    async::RoutineScheduler& Routines() { return *_routines; }
    assets::FileWatcher& Files() { return *_files; } // settings files re-read while the game runs
    scene::World& World() { return *_world; }
    scene::SceneManager& Scenes();
    physics::PhysicsWorld& Physics() { return *_physics; }
    input::Input& Input() { return *_input; }
    audio::AudioSystem& Audio() { return *_audio; }
    ui::UiSystem& Ui() { return *_ui; }
    // Short on-screen messages to the player (engine/ui/NoticeBoard.h).
    ui::NoticeBoard& Notices() { return *_notices; }
    render::Renderer& Renderer() { return *_renderer; }
    render::IRenderBackend& RenderBackend() { return *_renderBackend; }
    // The graphics quality (choice, level in use); nullptr without a GL window.
    render::GraphicsQualityControl* Quality() { return _quality; }

    // nullptr when the run has none of them
    platform::PreferenceStore* Prefs() { return _prefs; }
    platform::HeadlessBackend* HeadlessBackend() { return _headlessBackend; }
    platform::SdlWindowBackend* Window() { return _window; }
    // The developer overlay (F1), made on the first call: drawn after each frame, fed the window's events
    // and listed in the world's systems, where every area adds its panels. nullptr without a window or in
    // builds without developer tools.
    render::DevOverlay* EnableDevOverlay();
    input::ScriptedInputBackend* ScriptedInput() { return _scriptedInput; }

private:
    std::unique_ptr<platform::IPlatformBackend> MakeBackend();
    void CreateSystems();
    void HookScreenSize();
    void HookFocusAndQuit();
    // F12 saves a timestamped screenshot into the save folder (when the run has one) and says so on screen.
    void HookScreenshotKey();

    EngineOptions _options;
    std::unique_ptr<platform::Application> _app;
    // shortcuts to what the application owns (made in CreateSystems, destroyed with the engine)
    platform::HeadlessBackend* _headlessBackend = nullptr;
    platform::SdlWindowBackend* _window = nullptr;
    platform::PreferenceStore* _prefs = nullptr;
    rx::FrameScheduler* _scheduler = nullptr;
    tween::TweenManager* _tweens = nullptr;
    async::RoutineScheduler* _routines = nullptr;
    assets::FileWatcher* _files = nullptr;
    input::Input* _input = nullptr;
    input::ScriptedInputBackend* _scriptedInput = nullptr;
    input::SdlInputBackend* _sdlInput = nullptr;
    scene::World* _world = nullptr;
    physics::PhysicsWorld* _physics = nullptr;
    audio::AudioSystem* _audio = nullptr;
    ui::UiSystem* _ui = nullptr;
    ui::NoticeBoard* _notices = nullptr;
    render::IRenderBackend* _renderBackend = nullptr;
    render::Renderer* _renderer = nullptr;
    render::DevOverlay* _devOverlay = nullptr;
    render::GraphicsQualityControl* _quality = nullptr;
    // the engine's own hooks (the systems hold theirs); removed by their shutdown steps
    FrameHook _gpuFinishHook;
    FrameHook _saveResultsHook; // what the background saves reported, told on the main thread
    FrameHook _screenSizeHook;
    FrameHook _screenshotKeyHook;
};

} // namespace engine::runtime

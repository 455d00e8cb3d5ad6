#pragma once
// The headless fixture for game tests: a whole Engine (every engine system, as the game runs them) with a
// fixed frame time and a fixed seed, a root container scope, a captured log, scripted input and a
// preference store in a fresh temporary folder that is removed afterwards.
//
//   tests::support::TestWorld tw;                       // 1/60 s frames, seed 12345
//   tw.Container().Bind<MoneyService>().WithInterfaces<IInitializable>();
//   tw.Container().Initialize();
//   tw.Input().PressKey(engine::input::Key::Space);     // applies in the next frame's input phase
//   tw.Step();                                          // one frame
//   tw.StepSeconds(0.5);                                // 30 frames
//   EXPECT_TRUE(tw.StepUntil([&] { return done; }, 600));
//   EXPECT_TRUE(tw.Log().Contains("Not enough money"));
//
// Everything is torn down in the order the real game uses: the container scope first, then the scene's
// objects (their hooks run), then the engine systems.
// It includes what nearly every game test touches (world, container, input, platform), so a test needs
// only this header for the fixture itself.
#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

namespace tests::support {

struct TestWorldOptions {
    double frameTime = 1.0 / 60.0;
    uint64_t seed = 12345;
    // The preference store's folder; empty: a fresh temporary folder, removed by the destructor.
    std::filesystem::path saveDir = {};
    int width = 1080, height = 1920; // the virtual screen in pixels
    bool online = false;
    // false: no root scope is made (tests that build their own scopes, like the game's start-up)
    bool withContainer = true;
};

class TestWorld {
public:
    explicit TestWorld(TestWorldOptions options = {});
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    // --- stepping (each frame is options.frameTime of real and, at time scale 1, game time) ---
    // Runs up to `frames` frames; returns how many ran (fewer once the quit sequence has ended).
    int Step(int frames = 1);
    // Runs the frames that `seconds` of frame time need (rounded up; 0.5 s at 60 fps = 30 frames).
    int StepSeconds(double seconds);
    // Checks `done` before each frame; runs frames until it holds or `maxFrames` have run. True when it
    // holds at the end.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600);

    // --- the engine and its parts ---
    engine::runtime::Engine& Engine() { return *_engine; }
    engine::di::Scope& Container(); // the root scope "Project" (fails a test if withContainer was false)
    engine::scene::World& World() { return _engine->World(); }
    engine::platform::Application& App() { return _engine->App(); }
    engine::platform::HeadlessBackend& Backend() { return *_engine->HeadlessBackend(); }
    engine::platform::PreferenceStore& Prefs() { return *_engine->Prefs(); }
    engine::Time& Time() { return _engine->GetTime(); }
    // Scripted input: keys, touches, taps and sticks land in the next frame's input phase.
    engine::input::ScriptedInputBackend& Input() { return *_engine->ScriptedInput(); }
    engine::input::Input& InputState() { return _engine->Input(); }
    // Every log line written since the fixture was made.
    engine::log::CaptureSink& Log() { return _log; }

    const std::filesystem::path& SaveDir() const { return _saveDir; }
    double FrameTime() const { return _options.frameTime; }
    int64_t FramesRun() const;

    // Shorthands for the platform events the game listens to (they arrive in the next frame).
    void LoseFocus();
    void GainFocus();
    void RequestQuit();

private:
    TestWorldOptions _options;
    engine::log::CaptureSink _log; // first: it sees the engine's start-up lines too
    std::filesystem::path _saveDir;
    bool _ownsSaveDir = false;
    std::unique_ptr<engine::runtime::Engine> _engine;
    engine::di::Scope* _container = nullptr;
};

} // namespace tests::support

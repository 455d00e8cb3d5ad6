// The Engine's wiring: every system listed in the world, the shutdown order the game relies on, the
// preference store flushed last, screen size and input on focus and quit.
#include "engine/runtime/Engine.h"

#include "engine/async/RoutineScheduler.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/IRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/NoticeBoard.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using engine::runtime::Engine;
using engine::runtime::EngineOptions;

namespace {

// Returns an existing, empty folder. The name and process id keep tests and parallel runs apart,
// and leftovers from an earlier run with the same id are removed first.
std::filesystem::path TempDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("hexderby-engine-") + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Records, at its OnDestroy, which systems the world still lists.
class SystemsProbe : public engine::scene::Component {
public:
    // Holds a reference, so the log has to outlive the engine that destroys this component.
    explicit SystemsProbe(std::vector<std::string>& log) : _log(log) {}
    void OnDestroy() override {
        auto& s = GetWorld().Systems();
        // All four lookups must still succeed. Writing a different text on failure lets one
        // comparison of the log check both the order and the state of the systems.
        bool all = s.Get<engine::audio::AudioSystem>() && s.Get<engine::physics::PhysicsWorld>() &&
                   s.Get<engine::render::Renderer>() && s.Get<engine::tween::TweenManager>();
        _log.push_back(all ? "object destroyed, systems alive" : "object destroyed, systems gone");
    }

private:
    std::vector<std::string>& _log;
};

// Writes to the same log as SystemsProbe, which makes the order of scope disposal and object
// destruction visible.
class DisposeProbe : public engine::di::IDisposable {
public:
    explicit DisposeProbe(std::vector<std::string>* log) : _log(log) {}
    void Dispose() override { _log->push_back("scope disposed"); }

private:
    std::vector<std::string>* _log;
};

} // namespace

TEST(Engine, HeadlessRunHasEverySystemListedInTheWorld) {
    Engine engine(EngineOptions{});
    auto& s = engine.World().Systems();
    EXPECT_TRUE(engine.IsHeadless());
    // Comparing addresses proves that the world lists the very instance the engine hands out, not
    // a second one.
    EXPECT_EQ(s.Get<engine::rx::FrameScheduler>(), &engine.Scheduler());
    EXPECT_EQ(s.Get<engine::tween::TweenManager>(), &engine.Tweens());
    EXPECT_EQ(s.Get<engine::async::RoutineScheduler>(), &engine.Routines());
    EXPECT_EQ(s.Get<engine::input::Input>(), &engine.Input());
    EXPECT_EQ(s.Get<engine::physics::PhysicsWorld>(), &engine.Physics());
    EXPECT_EQ(s.Get<engine::audio::AudioSystem>(), &engine.Audio());
    EXPECT_EQ(s.Get<engine::ui::UiSystem>(), &engine.Ui());
    EXPECT_EQ(s.Get<engine::render::Renderer>(), &engine.Renderer());
    EXPECT_TRUE(engine.RenderBackend().IsHeadless());
    EXPECT_STREQ(engine.Audio().Backend().Name(), "null");
    // A run without a window takes its input from a script, which the input tests below depend on.
    ASSERT_NE(engine.ScriptedInput(), nullptr);
    EXPECT_EQ(engine.Prefs(), nullptr); // no save folder, no store
    EXPECT_EQ(engine.Window(), nullptr);
}

TEST(Engine, SeedAndReachabilityFollowTheOptions) {
    EngineOptions o;
    o.seed = 99;
    Engine offline(o);
    EXPECT_EQ(offline.GetRandom().GetSeed(), 99u);
    EXPECT_FALSE(offline.App().GetReachability().IsReachable());
    o.online = true;
    // A second engine is built while the first is still alive, so the two must be able to exist
    // side by side.
    Engine online(o);
    EXPECT_TRUE(online.App().GetReachability().IsReachable());
}

TEST(Engine, ShutdownDisposesScopesThenDestroysObjectsWhileSystemsLive) {
    // Declared outside the block because the entries are written while the engine is being
    // destroyed.
    std::vector<std::string> log;
    {
        Engine engine(EngineOptions{});
        engine::di::Scope& scope = engine.CreateRootScope("Project");
        // The IDisposable interface on the binding is what lets the scope call Dispose when it is
        // torn down.
        scope.Bind<DisposeProbe>()
            .FromFactory([&log](engine::di::Resolver&) { return std::make_unique<DisposeProbe>(&log); })
            .WithInterfaces<engine::di::IDisposable>();
        scope.Initialize();
        engine.World().CreateObject("probe").AddComponent<SystemsProbe>(log);
        engine.RunFrame();
    }
    // Comparing the whole list also fails if either event is missing or happens twice.
    EXPECT_EQ(log, (std::vector<std::string>{"scope disposed", "object destroyed, systems alive"}));
}

TEST(Engine, RootScopeTicksWithTheFrameLoop) {
    // Binding this under ITickable is all it takes to be ticked; the test never calls Tick itself.
    struct Counter : engine::di::ITickable {
        int ticks = 0;
        void Tick() override { ++ticks; }
    };
    Engine engine(EngineOptions{});
    auto& scope = engine.CreateRootScope("Project");
    scope.Bind<Counter>().WithInterfaces<engine::di::ITickable>();
    scope.Initialize();
    engine.RunFrame();
    engine.RunFrame();
    // Resolve has to return the same instance that the loop ticked, since a fresh one would report
    // 0.
    EXPECT_EQ(scope.Resolve<Counter>().ticks, 2);
    EXPECT_EQ(scope.GetWorld(), &engine.World());
}

TEST(Engine, RootScopeResolvesTheEngineSystems) {
    EngineOptions o;
    // Without a save folder there is no preference store, and its lookup below would have nothing
    // to match.
    o.saveDir = TempDir("bind");
    {
        // The inner block ends the engine before the folder is removed, because shutdown flushes
        // the store into it.
        Engine engine(o);
        auto& scope = engine.CreateRootScope("Project");
        EXPECT_EQ(&scope.Resolve<engine::platform::Application>(), &engine.App());
        EXPECT_EQ(&scope.Resolve<engine::rx::FrameScheduler>(), &engine.Scheduler());
        EXPECT_EQ(&scope.Resolve<engine::scene::SceneManager>(), &engine.Scenes());
        EXPECT_EQ(&scope.Resolve<engine::async::RoutineScheduler>(), &engine.Routines());
        EXPECT_EQ(&scope.Resolve<engine::platform::PreferenceStore>(), engine.Prefs());
        EXPECT_EQ(&scope.Resolve<engine::audio::AudioSystem>(), &engine.Audio());
    }
    std::filesystem::remove_all(o.saveDir);
}

TEST(Engine, PreferenceStoreIsFlushedAtShutdown) {
    auto dir = TempDir("prefs");
    {
        EngineOptions o;
        o.saveDir = dir;
        Engine engine(o);
        ASSERT_NE(engine.Prefs(), nullptr);
        engine.Prefs()->SetString("MAIN_SAVE", "{}");
        // Makes Run return after one frame instead of looping until someone quits.
        engine.App().SetFrameLimit(1);
        EXPECT_EQ(engine.Run(), 0);
    }
    // A separate store reads the file once the engine is gone, so the value can only have come
    // from disk.
    engine::platform::PreferenceStore reread(dir / "prefs.json");
    EXPECT_EQ(reread.GetString("MAIN_SAVE"), "{}");
    std::filesystem::remove_all(dir);
}

TEST(Engine, ASaveThatCannotLandIsShownToThePlayer) {
    auto dir = TempDir("prefs_blocked");
    // A folder with something in it occupies the store's file name, so the save cannot take its
    // place.
    std::filesystem::create_directories(dir / "prefs.json" / "in the way");
    EngineOptions o;
    o.saveDir = dir;
    Engine engine(o);
    engine.Prefs()->SetString("MAIN_SAVE", "{}");
    EXPECT_FALSE(engine.Prefs()->Flush());
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The reason that follows the colon is left open.
    EXPECT_EQ(engine.Notices().CurrentText().rfind("Progress can't be saved: ", 0), 0u)
        << engine.Notices().CurrentText();
    engine.App().SetFrameLimit(1);
    // A save that fails is reported to the player but does not turn the run into a failure.
    EXPECT_EQ(engine.Run(), 0);
    std::filesystem::remove_all(dir);
}

TEST(Engine, ScreenSizeReachesUiAndRendererInTheFrameOfTheResize) {
    EngineOptions o;
    o.width = 720;
    o.height = 1280;
    Engine engine(o);
    EXPECT_EQ(engine.Ui().ScreenWidth(), 720);
    EXPECT_EQ(engine.Renderer().ScreenHeight(), 1280);
    // The new size has to be picked up at the start of the next frame, so one RunFrame is enough
    // for both the UI and the renderer.
    engine.HeadlessBackend()->Resize({1920, 1080});
    engine.RunFrame();
    EXPECT_EQ(engine.Ui().ScreenWidth(), 1920);
    EXPECT_EQ(engine.Renderer().ScreenWidth(), 1920);
    engine.HeadlessBackend()->Resize({0, 0}); // minimised: the last valid size stays
    engine.RunFrame();
    EXPECT_EQ(engine.Ui().ScreenWidth(), 1920);
}

TEST(Engine, HeldInputIsReleasedOnFocusLossAndOnQuit) {
    using engine::input::Key;
    for (bool quit : {false, true}) {
        Engine engine(EngineOptions{});
        engine.ScriptedInput()->PressKey(Key::Space);
        engine.RunFrame();
        // If the key were not held at this point, the final check would pass without any release
        // having happened.
        ASSERT_TRUE(engine.Input().GetKey(Key::Space));
        if (quit)
            engine.HeadlessBackend()->PushQuit();
        else
            engine.HeadlessBackend()->PushFocus(false);
        // The input phase comes before the update phase, so by the time the report is handled this
        // frame's input has already been read. One frame would not be enough.
        engine.RunFrame(); // the report arrives in this frame's update
        engine.RunFrame(); // the release lands in this frame's input phase
        EXPECT_FALSE(engine.Input().GetKey(Key::Space)) << (quit ? "quit" : "focus loss");
    }
}

TEST(Engine, F12AsksForAScreenshotOnlyWhenTheRunHasASaveFolder) {
    using engine::input::Key;
    // Only the path is made here. The folder matters to the engine solely through the saveDir
    // option.
    const auto dir = std::filesystem::temp_directory_path() / ("hd_f12_" + std::to_string(::getpid()));
    for (bool withFolder : {true, false}) {
        EngineOptions o;
        if (withFolder)
            o.saveDir = dir;
        Engine engine(o);
        // Created after the engine, so messages from its start-up are not captured.
        engine::log::CaptureSink log;
        engine.ScriptedInput()->PressKey(Key::F12);
        engine.RunFrame();
        // the headless renderer draws no pixels, so the asked-for picture is skipped with a warning
        EXPECT_EQ(log.Contains("Screenshot skipped: the headless renderer draws no pixels"), withFolder);
        engine.RunFrame(); // held, not pressed again
        // The key is still down in the second frame. Reacting to the held state instead of the
        // press would log the warning twice.
        EXPECT_EQ(log.Count("Screenshot skipped: the headless renderer draws no pixels"), withFolder ? 1 : 0);
    }
    std::filesystem::remove_all(dir);
}

// Without a window nobody looks at the picture: neither the frame nor the UI's draw list is built, yet a
// pointer still reaches a button (the layout runs when a pointer needs it).
TEST(Engine, HeadlessRunBuildsNoPictureButPointersStillFindTheLayout) {
    EngineOptions o;
    Engine engine(o);
    auto& canvas = engine::ui::UiFactory::CreateCanvas(engine.World(), "canvas");
    auto& button =
        engine::ui::UiFactory::CreateButton(engine.World(), "button", canvas.GetTransform(), {200, 100});
    int clicks = 0;
    auto sub = button.OnClick().Subscribe([&] { ++clicks; });
    for (int i = 0; i < 3; ++i)
        engine.RunFrame();
    // The frame count belongs to the null backend's own type, hence the cast, which is checked
    // before use.
    auto* backend = dynamic_cast<engine::render::NullRenderBackend*>(&engine.Renderer().Backend());
    ASSERT_NE(backend, nullptr);
    // Three frames have run and none was submitted. The fixture-style renderer tests differ here:
    // the engine itself skips the picture when there is no window.
    EXPECT_EQ(backend->FrameCount(), 0);
    EXPECT_TRUE(engine.Ui().DrawList().commands.empty());

    auto* rect = button.GetGameObject().GetComponent<engine::ui::RectTransform>();
    // Moving the button makes its old layout out of date, and no drawing will refresh it. The
    // click lands only if the pointer path works the layout out itself.
    rect->SetAnchoredPosition({300, -400});
    engine.RunFrame();
    EXPECT_TRUE(engine.Ui().Events().SimulateClick(button));
    EXPECT_EQ(clicks, 1);
}

// The order of the engine's own work within each phase of a frame (docs/architecture.md, "The frame"):
// a change here changes what every game object sees.
TEST(Engine, HooksItsSystemsIntoTheFrameInThisOrder) {
    EngineOptions o;
    o.saveDir = TempDir("hooks");
    Engine engine(o);
    using engine::FramePhase;
    using Names = std::vector<std::string>;
    // Turns the names into strings so that the comparisons below look at the text and not at the
    // pointers.
    auto names = [&](FramePhase phase) {
        Names out;
        for (const char* n : engine.Loop().HookNames(phase))
            out.emplace_back(n);
        return out;
    };
    // The screen size and the input come before the UI's pointer events, so a click is tested
    // against this frame's values.
    EXPECT_EQ(names(FramePhase::Input), (Names{"screen size", "input", "audio clock", "ui pointer events"}));
    EXPECT_EQ(names(FramePhase::FixedUpdate), (Names{"world fixed update"}));
    EXPECT_EQ(names(FramePhase::PhysicsStep), (Names{"physics step"}));
    EXPECT_EQ(names(FramePhase::PhysicsReports), (Names{"physics reports"}));
    // Application notifications come before the world update, so objects updating in this frame
    // already see a change of focus or a quit.
    EXPECT_EQ(names(FramePhase::Update),
              (Names{"app notifications", "save results", "file watcher", "world update", "screenshot key"}));
    EXPECT_EQ(names(FramePhase::Tick), Names{}); // each container scope adds "scope tick" when it is made
    EXPECT_EQ(names(FramePhase::EveryFrame), (Names{"every frame streams"}));
    EXPECT_EQ(names(FramePhase::Tweens), (Names{"tweens"}));
    EXPECT_EQ(names(FramePhase::Timers), (Names{"timers"}));
    EXPECT_EQ(names(FramePhase::Routines), (Names{"routines"}));
    EXPECT_EQ(names(FramePhase::LateUpdate), (Names{"world late update", "notice board"}));
    EXPECT_EQ(names(FramePhase::LateTick), Names{});
    EXPECT_EQ(names(FramePhase::EveryLateFrame), (Names{"every late frame streams"}));
    // The UI's draw list has to be ready before the renderer runs, or the picture would show the
    // interface one frame late.
    EXPECT_EQ(names(FramePhase::Render), (Names{"ui draw list", "renderer"}));
    // Destroyed objects are freed at the very end, so the earlier phases of the frame never meet
    // freed memory through them.
    EXPECT_EQ(names(FramePhase::EndOfFrame), (Names{"world free destroyed"}));
}

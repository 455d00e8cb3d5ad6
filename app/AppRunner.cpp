#include "app/AppRunner.h"

#include "app/FrameBenchmark.h"
#include "app/GameRunner.h"
#include "app/NoviceDriver.h"
#include "app/SelfPlay.h"
#include "app/WebProbe.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SaveFolder.h"
#include "engine/platform/SaveFolderLock.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/rx/FrameScheduler.h"
#include "game/Infrastructure/Installers/GameStartup.h"
#include "game/Integrations/AdNetworkChoice.h"

#include <fmt/format.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <random>
#include <system_error>

namespace app {
namespace platform = engine::platform;

// A fresh folder for a self-play's store, removed when the run is over: playing by itself never touches
// the player's own progress.
class TemporaryStore {
public:
    TemporaryStore() {
        std::error_code ec;
        auto base = std::filesystem::temp_directory_path(ec);
        for (int i = 0; i < 100 && _path.empty(); ++i) {
            auto candidate = base / fmt::format("hexderby-selfplay-{}", std::random_device{}());
            if (std::filesystem::create_directory(candidate, ec))
                _path = candidate;
        }
    }
    ~TemporaryStore() {
        std::error_code ec;
        if (!_path.empty())
            std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

constexpr int64_t ScreenshotFrames = 240; // --screenshot without --frames: the frame drawn at 4 s

// --screenshot: saves the frame drawn at the frame limit (the `frames`-th frame), or the first frame drawn
// once a quit is under way when the run ends before that (a limit of 0, a signal, a closed window), so a
// run that draws anything leaves its picture.
class ScreenshotAtLimit {
public:
    ScreenshotAtLimit(engine::runtime::Engine& runtime, std::string path, int64_t frames)
        : _engine(runtime), _path(std::move(path)), _atFrame(frames > 0 ? frames - 1 : 0) {
        _hook = runtime.Loop().Add(
            engine::FramePhase::Render, [this] { OnRender(); }, engine::FrameOrder::AfterRender,
            "screenshot at the frame limit");
    }
    ScreenshotAtLimit(const ScreenshotAtLimit&) = delete;
    ScreenshotAtLimit& operator=(const ScreenshotAtLimit&) = delete;

    bool Taken() const { return _taken; }
    bool Written() const { return _written; }

private:
    void OnRender() {
        platform::Application& app = _engine.App();
        if (_taken || (app.FramesRun() < _atFrame && !app.IsQuitting()))
            return;
        _taken = true;
        _written = _engine.Renderer().SaveScreenshot(_path); // a failure is an error line saying why
    }

    engine::runtime::Engine& _engine;
    std::string _path;
    int64_t _atFrame;
    engine::FrameHook _hook;
    bool _taken = false;
    bool _written = false;
};

AppRunner::AppRunner(AppOptions options) : _options(std::move(options)) {}

AppRunner::~AppRunner() {
    Release();
}

void AppRunner::Release() {
    _webProbe.reset();
    _screenshotTaker.reset();
    _benchmark.reset();
    _noviceDriver.reset();
    _selfPlayer.reset();
    _engine.reset();
    _folderLock.reset();
    _temporaryStore.reset();
}

int AppRunner::Run(std::ostream& out, std::ostream& err) {
    if (_options.benchmark) {
        if (_options.headless) {
            err << "hexderby: --benchmark times drawing and needs a window (SDL_VIDEODRIVER=offscreen "
                   "works without a display), not --headless\n";
            return 2;
        }
        // the fixed stage: level 5 (five bots), bots only, seed 5, unless the flags say otherwise
        _options.botsOnly = true;
        if (!_options.stage)
            _options.stage = StagePick{5, 1};
        if (!_options.seed)
            _options.seed = 5;
    }
    const bool selfPlay = _options.botsOnly || _options.stages > 0;
    std::string saveDirOption = _options.saveDir;
    if (selfPlay && saveDirOption.empty()) {
        _temporaryStore = std::make_unique<TemporaryStore>();
        saveDirOption = _temporaryStore->Path().string();
    }
    std::string problem;
    auto saveDir = platform::SaveFolder::Resolve(saveDirOption, problem);
    if (!saveDir) {
        err << "hexderby: " << problem << "\n";
        return _options.saveDir.empty() ? 1 : 2;
    }
    // one copy of the game per save folder: a second one writes nothing there, not even its log
    _folderLock = std::make_unique<platform::SaveFolderLock>(*saveDir);
    platform::SaveFolderLock& folderLock = *_folderLock;
    const bool folderBusy = folderLock.HeldByAnother();
    engine::log::Init(folderBusy ? std::string() : (*saveDir / "hexderby.log").string());
    // before the first log line, which scripts may wait for before they signal
    platform::Application::InstallSignalHandlers();
    if (folderBusy) {
        err << "hexderby: " << folderLock.Problem() << "; this copy runs without saving\n";
    } else if (!folderLock.Held()) {
        engine::log::Warning("Save folder lock: {0}; a second copy of the game would not be noticed",
                             folderLock.Problem());
    }
    // the player's own folder: progress an earlier build saved elsewhere is brought over
    if (saveDirOption.empty() && !folderBusy)
        platform::SaveFolder::TakeOverEarlierStore(*saveDir, platform::SaveFolder::EarlierUserDataFolders());

    engine::runtime::EngineOptions engineOptions;
    engineOptions.headless = _options.headless;
    engineOptions.seed = _options.seed ? *_options.seed : std::random_device{}();
    engineOptions.saveDir = *saveDir;
    engineOptions.width = _options.width;
    engineOptions.height = _options.height;
    engineOptions.fullscreen = _options.fullscreen;
    engineOptions.online = _options.online;
    engineOptions.quality = _options.quality;
    engineOptions.vsync = !_options.benchmark; // the benchmark measures the frame, not the display's rate
    if (_options.safeArea) {                   // a phone's insets: the UI is laid out inside them
        engineOptions.safeAreaLeft = float(_options.safeArea->left);
        engineOptions.safeAreaTop = float(_options.safeArea->top);
        engineOptions.safeAreaRight = float(_options.safeArea->right);
        engineOptions.safeAreaBottom = float(_options.safeArea->bottom);
    }
    _engine = std::make_unique<engine::runtime::Engine>(engineOptions);
    engine::runtime::Engine& engine = *_engine;
    platform::Application& app = engine.App();
    if (folderBusy && engine.Prefs())
        engine.Prefs()->DisableSaving(folderLock.Problem(), "another copy of the game is running");

    int64_t frames = _options.benchmark ? -1 : _options.frames; // the benchmark's --frames: frames timed
    const bool screenshot = !_options.screenshot.empty();
    if (screenshot && frames < 0)
        frames = ScreenshotFrames;
    if (!_options.headless && engine.IsHeadless() && frames < 0 && !(selfPlay && _options.stages > 0)) {
        // no window: a bounded run, so a desktop start does not spin unseen forever
        frames = FallbackFrames;
        engine::log::Info("Running headless for {0} frames", frames);
    }
    app.SetFrameLimit(frames);
    engine::log::Info("Hex Derby starting: seed {0}, save folder {1}", engineOptions.seed, saveDir->string());
    std::function<void(game::Core::GameSettings&)> adjust;
    if (_options.stage) // a fresh record starts there: self-play and the benchmark always have one
        adjust = [pick = *_options.stage](game::Core::GameSettings& s) {
            s.OverrideStart(pick.level, pick.stage);
        };
    game::Infrastructure::GameStartup* startup = StartGame(engine, err, adjust);
    if (!startup) {
        platform::Application::RestoreSignalHandlers();
        return 1;
    }
    if (auto ads = game::Integrations::AdNetworkChoice::Parse(_options.ads))
        startup->AdNetwork().kind = *ads; // read when the scene builds the ads facade
    if (auto analytics = game::Integrations::AnalyticsChoice::Parse(_options.analytics))
        startup->Analytics().enabled = *analytics && !folderBusy; // a second copy writes nothing there
    if (_options.botsOnly)
        KeepBotsOnly(engine, *startup);
#ifdef __EMSCRIPTEN__
    _webProbe = std::make_unique<WebProbe>(engine, *startup);
#endif
    if (selfPlay) {
        _selfPlayer = std::make_unique<SelfPlay>(engine, *startup, _options.stages, out);
        if (!_options.botsOnly && engine.ScriptedInput())
            _noviceDriver = std::make_unique<NoviceDriver>(engine, *startup);
        engine::log::Info("Self-play: {0} stages{1}",
                          _options.stages > 0 ? std::to_string(_options.stages) : std::string("endless"),
                          _options.botsOnly ? ", bots only" : "");
    }
    if (_options.benchmark) {
        if (engine.IsHeadless()) {
            err << "hexderby: --benchmark: no window could be opened (SDL_VIDEODRIVER=offscreen works "
                   "without a display)\n";
            platform::Application::RestoreSignalHandlers();
            return 1;
        }
        int timed = _options.frames > 0 ? int(std::min<int64_t>(_options.frames, 1000000))
                                        : FrameBenchmark::DefaultFrames;
#ifdef __EMSCRIPTEN__
        // the browser's loop never returns to this function: the report is printed from the last timed
        // frame, and the stage plays on in the page
        _benchmark = std::make_unique<FrameBenchmark>(engine, *startup, timed, [this, &out] {
            _benchmark->Report(out);
            out.flush();
            engine::log::Info("Benchmark done; the stage plays on");
        });
#else
        _benchmark = std::make_unique<FrameBenchmark>(engine, *startup, timed, [&app] { app.RequestQuit(); });
        app.SetFrameLimit(timed + 60 * 180); // a stage that never starts still ends the run
#endif
    }
    if (screenshot) {
        if (engine.IsHeadless()) {
            err << "hexderby: --screenshot needs a window (SDL_VIDEODRIVER=offscreen renders without a "
                   "display)\n";
            engine::log::Error("--screenshot needs a window; none is open");
            platform::Application::RestoreSignalHandlers();
            return 1;
        }
        _screenshotTaker = std::make_unique<ScreenshotAtLimit>(engine, _options.screenshot, frames);
    }

    int code = engine.Run();
    if (_screenshotTaker && !_screenshotTaker->Written()) {
        err << "hexderby: --screenshot: no picture was written to " << _options.screenshot
            << (_screenshotTaker->Taken() ? " (the reason is in the error line above)"
                                          : " (the run ended before a frame was drawn)")
            << "\n";
        if (code == 0)
            code = 1;
    }
    if (_selfPlayer && !_selfPlayer->Failure().empty()) {
        err << "hexderby: self-play stopped: " << _selfPlayer->Failure() << "\n";
        if (code == 0)
            code = 1;
    }
    _screenshotTaker.reset();
    if (_benchmark) {
        _benchmark->Report(out);
        if (_benchmark->FramesTimed() == 0 && code == 0)
            code = 1; // nothing was timed: the stage never started
        _benchmark.reset();
    }
    _selfPlayer.reset(); // (the engine's systems, the file watcher among them, are gone by now)
    platform::Application::RestoreSignalHandlers();

    std::string summary = fmt::format(
        "hexderby: {} frames, {:.2f} s of game time, exit reason: {}{}, seed {}, {} screen {}x{}",
        app.FramesRun(), app.GetTime().TimeSinceStart(), platform::QuitReasonName(app.GetQuitReason()),
        code == platform::Application::ForcedExitCode ? " (forced by a second quit)" : "", engineOptions.seed,
        engine.IsHeadless() ? "headless" : "window", app.GetScreenSize().width, app.GetScreenSize().height);
    engine::log::Info("{0}", summary);
    out << summary << "\n";
    Release();
    return code;
}

} // namespace app

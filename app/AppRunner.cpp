#include "app/AppRunner.h"

#include "app/GameRunner.h"
#include "engine/core/Log.h"
#include "engine/platform/SaveFolder.h"
#include "engine/runtime/Engine.h"

#include <fmt/format.h>

#include <ostream>
#include <random>

namespace app {
namespace platform = engine::platform;

AppRunner::AppRunner(AppOptions options) : _options(std::move(options)) {}

int AppRunner::Run(std::ostream& out, std::ostream& err) {
    std::string problem;
    auto saveDir = platform::SaveFolder::Resolve(_options.saveDir, problem);
    if (!saveDir) {
        err << "hexderby: " << problem << "\n";
        return _options.saveDir.empty() ? 1 : 2;
    }
    engine::log::Init((*saveDir / "hexderby.log").string());
    // before the first log line, which scripts may wait for before they signal
    platform::Application::InstallSignalHandlers();

    engine::runtime::EngineOptions engineOptions;
    engineOptions.headless = _options.headless;
    engineOptions.seed = _options.seed ? *_options.seed : std::random_device{}();
    engineOptions.saveDir = *saveDir;
    engineOptions.width = _options.width;
    engineOptions.height = _options.height;
    engineOptions.fullscreen = _options.fullscreen;
    engineOptions.online = _options.online;
    engine::runtime::Engine engine(engineOptions);
    platform::Application& app = engine.App();

    int64_t frames = _options.frames;
    if (!_options.headless && engine.IsHeadless() && frames < 0) {
        // no window: a bounded run, so a desktop start does not spin unseen forever
        frames = FallbackFrames;
        engine::log::Info("Running headless for {0} frames", frames);
    }
    app.SetFrameLimit(frames);
    engine::log::Info("Hex Derby starting: seed {0}, save folder {1}", engineOptions.seed, saveDir->string());
    if (!StartGame(engine, err)) {
        platform::Application::RestoreSignalHandlers();
        return 1;
    }

    int code = engine.Run();
    platform::Application::RestoreSignalHandlers();

    std::string summary = fmt::format(
        "hexderby: {} frames, {:.2f} s of game time, exit reason: {}{}, seed {}, {} screen {}x{}",
        app.FramesRun(), app.GetTime().TimeSinceStart(), platform::QuitReasonName(app.GetQuitReason()),
        code == platform::Application::ForcedExitCode ? " (forced by a second quit)" : "", engineOptions.seed,
        engine.IsHeadless() ? "headless" : "window", app.GetScreenSize().width, app.GetScreenSize().height);
    engine::log::Info("{0}", summary);
    out << summary << "\n";
    return code;
}

} // namespace app

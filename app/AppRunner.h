#pragma once
// Runs the program for parsed options: save folder, log file, the engine runtime (every engine system,
// window or headless), the loop, and a closing line saying what happened.
#include "app/AppOptions.h"

#include <cstdint>
#include <iosfwd>
#include <memory>

namespace engine::platform {
class SaveFolderLock;
}
namespace engine::runtime {
class Engine;
}

namespace app {

class FrameBenchmark;
class NoviceDriver;
class SelfPlay;
class ScreenshotAtLimit;
class TemporaryStore;
class WebProbe;

class AppRunner {
public:
    explicit AppRunner(AppOptions options);
    ~AppRunner();
    AppRunner(const AppRunner&) = delete;
    AppRunner& operator=(const AppRunner&) = delete;
    // Returns the process exit code. `out` gets the closing summary line, `err` start-up errors.
    // In the page build the browser runs the frames: Run does not return once the loop has started (see
    // Application::Run), and what the run needs lives in this object, not on Run's stack.
    int Run(std::ostream& out, std::ostream& err);

    // A run asked for a window but got none: it is bounded to this many frames unless --frames says.
    static constexpr int64_t FallbackFrames = 600;

private:
    // in this order: the page's read-out, the screenshot taker, the benchmark, the novice driver, the
    // self-play, the engine, the save folder's lock, the temporary store
    void Release();

    AppOptions _options;
    std::unique_ptr<TemporaryStore> _temporaryStore; // outlives the engine
    std::unique_ptr<engine::platform::SaveFolderLock> _folderLock;
    std::unique_ptr<engine::runtime::Engine> _engine;
    std::unique_ptr<SelfPlay> _selfPlayer;
    std::unique_ptr<NoviceDriver> _noviceDriver; // the player's car in a self-played stage (keys, headless)
    std::unique_ptr<ScreenshotAtLimit> _screenshotTaker;
    std::unique_ptr<FrameBenchmark> _benchmark;
    std::unique_ptr<WebProbe> _webProbe; // the page build's read-out of the car (app/WebProbe.h)
};

} // namespace app

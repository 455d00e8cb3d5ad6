/*
 * Builds a headless engine over a save folder and drives it frame by frame for a test. The
 * constructor settles the folder first, because the engine options carry it, then creates the
 * engine and, when asked, the root scope. The stepping methods run frames on that engine and stop
 * early once it reports that no more follow. Focus and quit requests are pushed to the backend and
 * take effect through later frames. Teardown goes the other way: engine first, folder last.
 */
#include "tests/support/TestWorld.h"

#include "engine/di/Scope.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <system_error>
#include <unistd.h>

namespace tests::support {

namespace {

// The process id keeps parallel test processes apart, the counter keeps two worlds in one process
// apart even within one clock tick, and the stamp covers a process id that is used again.
std::filesystem::path FreshTempFolder() {
    static std::atomic<int> counter{0};
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("hexderby-test-" + std::to_string(::getpid()) + "-" +
                                 std::to_string(counter.fetch_add(1)) + "-" + std::to_string(stamp));
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace

TestWorld::TestWorld(TestWorldOptions options) : _options(std::move(options)) {
    _saveDir = _options.saveDir;
    if (_saveDir.empty()) {
        _saveDir = FreshTempFolder();
        // A folder given by the caller is not owned and stays on disk, so a later world can open
        // the same saves.
        _ownsSaveDir = true;
    }
    engine::runtime::EngineOptions e;
    e.headless = true;
    e.seed = _options.seed;
    e.saveDir = _saveDir;
    e.width = _options.width;
    e.height = _options.height;
    e.online = _options.online;
    e.headlessFrameTime = _options.frameTime;
    _engine = std::make_unique<engine::runtime::Engine>(std::move(e));
    if (_options.withContainer)
        _container = &_engine->CreateRootScope("Project");
}

TestWorld::~TestWorld() {
    // Members are destroyed after the destructor's body, so without this explicit reset the store
    // would flush once its folder was already deleted.
    _engine.reset(); // scopes, scene objects, systems, then the store's flush
    if (_ownsSaveDir) {
        // With an error code, a file system error does not throw; an exception leaving a
        // destructor would end the test process.
        std::error_code ec;
        std::filesystem::remove_all(_saveDir, ec);
    }
}

engine::di::Scope& TestWorld::Container() {
    if (!_container) {
        // The failure is not fatal, so a scope is still made to give the caller a valid reference;
        // later calls return that same scope.
        ADD_FAILURE() << "TestWorld made with withContainer = false has no container";
        _container = &_engine->CreateRootScope("Project");
    }
    return *_container;
}

int TestWorld::Step(int frames) {
    int64_t before = FramesRun();
    for (int i = 0; i < frames; ++i)
        if (!_engine->RunFrame())
            break; // the loop has ended (the last frame ran, or none could)
    // Counted from the engine's own total, not from the loop index, so a last frame that ran while
    // RunFrame returned false is included.
    return int(FramesRun() - before);
}

int TestWorld::StepSeconds(double seconds) {
    // Written as a negation so that NaN, which fails every comparison, also gives 0 frames.
    if (!(seconds > 0))
        return 0;
    // a hair of tolerance so that 0.5 s at 1/60 s is 30 frames, not 31
    int frames = int(std::ceil(seconds / _options.frameTime - 1e-6));
    return Step(frames);
}

bool TestWorld::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done())
            return true;
        if (!_engine->RunFrame())
            break;
    }
    // Checks once more, so a condition met by the very last frame counts; with maxFrames at 0 this
    // is the sole check.
    return done();
}

int64_t TestWorld::FramesRun() const {
    return _engine->App().FramesRun();
}

void TestWorld::LoseFocus() {
    Backend().PushFocus(false);
}

void TestWorld::GainFocus() {
    Backend().PushFocus(true);
}

void TestWorld::RequestQuit() {
    Backend().PushQuit();
}

} // namespace tests::support

// The game playing itself, measured the way a player would feel it:
//  1. headless: 10 bots-only stages from a fresh store at 60 frames a second, pressing start through the
//     UI as `hexderby --headless --bots-only --stages 10` does. Reports simulated game seconds per wall
//     second (target >= 60, i.e. at most about 0.28 ms of work per simulated frame), and the stage-end
//     frame: the slowest frame from the finish to a second after it (the result, the save), worst and
//     median over the finishes.
//  2. windowed at 1280 x 720 (SDL's offscreen driver without a display), vsync off: the wall time of each
//     frame while a stage is in play (after the cars are released), median and 99th percentile, with
//     Mesa's renderer thread count (LP_NUM_THREADS).
// Flags: --seed=N (7), --stages=N (10), --frames=N (frames measured in play, 600).
#include "app/FrameBenchmark.h"
#include "app/GameRunner.h"
#include "app/SelfPlay.h"
#include "bench/support/TempDir.h"
#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/runtime/Engine.h"
#include "game/Infrastructure/Installers/GameStartup.h"
#include "game/Levels/LevelFinishTrackService.h"
#include "game/Levels/LevelsController.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Flags {
    uint64_t seed = 7;
    int stages = 10;
    int frames = 600;
};

Flags Parse(int argc, char** argv) {
    Flags f;
    for (int i = 1; i < argc; ++i) { // other flags (the runner's --benchmark_* ones) are ignored
        if (std::strncmp(argv[i], "--seed=", 7) == 0)
            f.seed = std::strtoull(argv[i] + 7, nullptr, 10);
        else if (std::strncmp(argv[i], "--stages=", 9) == 0)
            f.stages = std::max(1, std::atoi(argv[i] + 9));
        else if (std::strncmp(argv[i], "--frames=", 9) == 0)
            f.frames = std::max(10, std::atoi(argv[i] + 9));
    }
    return f;
}

using bench::TempDir;

double Percentile(const std::vector<double>& v, double p) {
    return app::FrameBenchmark::Percentile(v, p);
}

game::Infrastructure::GameStartup* StartBotsOnly(engine::runtime::Engine& engine) {
    std::ostringstream err;
    auto* startup = app::StartGame(engine, err);
    if (!startup) {
        std::printf("the game did not start: %s\n", err.str().c_str());
        return nullptr;
    }
    startup->Settings().TestOnlyBotMode = true;
    return startup;
}

int Headless(const Flags& f) {
    TempDir store("hexderby-bench-selfplay-");
    engine::runtime::EngineOptions o;
    o.headless = true;
    o.seed = f.seed;
    o.saveDir = store.path;
    engine::runtime::Engine engine(o);
    auto* startup = StartBotsOnly(engine);
    if (!startup)
        return 1;
    std::ostringstream lines;
    app::SelfPlay play(engine, *startup, f.stages, lines);
    std::vector<double> frameMs;
    std::vector<size_t> finishFrames;
    play.OnStage([&](const app::SelfPlay::StageResult&) { finishFrames.push_back(frameMs.size()); });
    auto begin = Clock::now();
    for (;;) {
        auto t0 = Clock::now();
        bool more = engine.RunFrame();
        frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        if (!more)
            break;
    }
    double wall = std::chrono::duration<double>(Clock::now() - begin).count();
    std::vector<double> stageEnd; // per finish: the slowest of its frame and the 60 after it
    for (size_t at : finishFrames) {
        double worst = 0;
        for (size_t i = at; i < std::min(frameMs.size(), at + 61); ++i)
            worst = std::max(worst, frameMs[i]);
        stageEnd.push_back(worst);
    }
    double game = engine.App().GetTime().TimeSinceStart();
    int64_t frames = engine.App().FramesRun();
    std::printf("%s", lines.str().c_str());
    std::printf("headless self-play: %d stages (seed %llu), %lld frames, %.1f s of game time in %.2f s: "
                "%.0f game s per wall s (target >= 60), %.3f ms per frame (%.1f %% of the 16.7 ms budget)\n",
                play.StagesPlayed(), (unsigned long long)f.seed, (long long)frames, game, wall, game / wall,
                1000.0 * wall / double(frames), 100.0 * (1000.0 * wall / double(frames)) / 16.7);
    std::printf("stage-end frame over %zu finishes: worst %.2f ms, median %.2f ms (all frames: 99th "
                "percentile %.3f ms)\n",
                stageEnd.size(), stageEnd.empty() ? 0.0 : *std::max_element(stageEnd.begin(), stageEnd.end()),
                Percentile(stageEnd, 0.5), Percentile(frameMs, 0.99));
    return play.StagesPlayed() == f.stages ? 0 : 1;
}

int Windowed(const Flags& f) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    TempDir store("hexderby-bench-window-");
    const engine::runtime::EngineOptions o =
        engine::runtime::EngineOptions::HiddenWindow(1280, 720, f.seed, store.path);
    engine::runtime::Engine engine(o);
    if (engine.IsHeadless()) {
        std::printf("windowed frame time: no window could be opened, skipped\n");
        return 0;
    }
    auto* startup = StartBotsOnly(engine);
    if (!startup)
        return 1;
    std::ostringstream lines;
    app::SelfPlay play(engine, *startup, 0, lines);
    bool released = false;
    engine::rx::Disposable releasedSub;
    std::vector<double> times;
    for (int guard = 0; guard < 20000 && int(times.size()) < f.frames; ++guard) {
        if (!releasedSub.IsDisposed() || released) {
        } else if (auto* scope = startup->SceneScope()) {
            if (auto* levels = scope->TryResolve<game::Levels::LevelsController>())
                releasedSub = levels->LevelPreparationFinished().Subscribe(
                    [&](const game::Infrastructure::LevelData&) { released = true; });
        }
        auto begin = Clock::now();
        if (!engine.RunFrame())
            break;
        if (released)
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
    }
    const char* threads = std::getenv("LP_NUM_THREADS");
    double median = Percentile(times, 0.5), p99 = Percentile(times, 0.99);
    std::printf(
        "windowed 1280x720 (vsync off, LP_NUM_THREADS=%s): %zu frames of a stage in play, median %.2f "
        "ms, 99th percentile %.2f ms (%.0f %% and %.0f %% of the 16.7 ms budget)\n",
        threads ? threads : "unset: one per core", times.size(), median, p99, 100 * median / 16.7,
        100 * p99 / 16.7);
    engine.App().RequestQuit();
    while (engine.RunFrame()) {
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Flags f = Parse(argc, argv);
    engine::log::Init();
    engine::log::SetMinLevel(std::getenv("HD_BENCH_LOG") ? engine::log::Level::Info
                                                         : engine::log::Level::Warning);
    int failures = Headless(f);
    failures += Windowed(f);
    return failures == 0 ? 0 : 1;
}

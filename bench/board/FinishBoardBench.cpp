// The finish board's first second as a player sees it: a 1080 x 1920 window (SDL's offscreen driver
// without a display), vsync off, bots-only self-play pressing through the UI. For each of --boards
// finishes, the wall time of every frame from the finish until one second of game time later (the board's
// rows built, its fade-in, the roulette swinging), and, as the reference, the frames of the last second
// of play before it. Reports the median and the worst of each against the 16.7-ms budget.
// Flags: --seed=N (7), --boards=N (3).
#include "app/FrameBenchmark.h"
#include "app/GameRunner.h"
#include "app/SelfPlay.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "game/Infrastructure/Installers/GameStartup.h"

#include <unistd.h>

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

struct Frame {
    double gameTime, ms;
};

} // namespace

int main(int argc, char** argv) {
    uint64_t seed = 7;
    int boards = 3;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--seed=", 7) == 0)
            seed = std::strtoull(argv[i] + 7, nullptr, 10);
        else if (std::strncmp(argv[i], "--boards=", 9) == 0)
            boards = std::max(1, std::atoi(argv[i] + 9));
    }
    engine::log::Init();
    engine::log::SetMinLevel(engine::log::Level::Warning);
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto store =
        std::filesystem::temp_directory_path() / ("hexderby-bench-board-" + std::to_string(getpid()));
    std::filesystem::create_directories(store);
    int code = 0;
    {
        const engine::runtime::EngineOptions o =
            engine::runtime::EngineOptions::HiddenWindow(1080, 1920, seed, store);
        engine::runtime::Engine engine(o);
        if (engine.IsHeadless()) {
            std::printf("finish board: no window could be opened, skipped\n");
            return 0;
        }
        std::ostringstream err, lines;
        auto* startup = app::StartGame(engine, err);
        if (!startup) {
            std::printf("the game did not start: %s\n", err.str().c_str());
            return 1;
        }
        startup->Settings().TestOnlyBotMode = true;
        app::SelfPlay play(engine, *startup, boards, lines);
        std::vector<Frame> frames;
        std::vector<double> finishes; // game time of each finish
        play.OnStage([&](const app::SelfPlay::StageResult&) {
            finishes.push_back(engine.App().GetTime().TimeSinceStart());
        });
        for (;;) {
            auto t0 = Clock::now();
            bool more = engine.RunFrame();
            frames.push_back({engine.App().GetTime().TimeSinceStart(),
                              std::chrono::duration<double, std::milli>(Clock::now() - t0).count()});
            if (!more)
                break;
        }
        std::vector<double> board, play1s;
        for (double at : finishes)
            for (const Frame& f : frames) {
                if (f.gameTime >= at && f.gameTime <= at + 1.0)
                    board.push_back(f.ms);
                else if (f.gameTime >= at - 1.0 && f.gameTime < at)
                    play1s.push_back(f.ms);
            }
        auto report = [](const char* what, std::vector<double> v) {
            double worst = v.empty() ? 0 : *std::max_element(v.begin(), v.end());
            double median = app::FrameBenchmark::Percentile(v, 0.5);
            std::printf("%s: %zu frames, median %.2f ms, worst %.2f ms (%.0f %% and %.0f %% of the 16.7 ms "
                        "budget)\n",
                        what, v.size(), median, worst, 100 * median / 16.7, 100 * worst / 16.7);
        };
        const char* threads = std::getenv("LP_NUM_THREADS");
        std::printf("windowed 1080x1920, vsync off, LP_NUM_THREADS=%s, %zu finishes (seed %llu)\n",
                    threads ? threads : "unset: one per core", finishes.size(), (unsigned long long)seed);
        report("the board's first second", board);
        report("the last second of play before it", play1s);
        code = int(finishes.size()) == boards ? 0 : 1;
    }
    std::error_code ec;
    std::filesystem::remove_all(store, ec);
    return code;
}

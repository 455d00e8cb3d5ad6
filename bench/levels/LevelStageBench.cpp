// Simulation cost of one bots-only stage with five bots at 60 frames a second headless (the scenario of
// tests/support/BotsOnlyScenario.h): every frame of the stage from its release to its end (or
// --frames N) is timed; prints the median, the 99th percentile and the worst frame, each as a share of
// the 16.7 ms budget of a 60-fps frame.
//
//   build/release/bench/levels/bench_levels_stage [--seed N] [--frames N] [--runs N]
#include "tests/support/BotsOnlyScenario.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    uint64_t seed = 1;
    int maxFrames = 60 * 120;
    int runs = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--seed"))
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (!std::strcmp(argv[i], "--frames"))
            maxFrames = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--runs"))
            runs = std::atoi(argv[i + 1]);
    }
    engine::log::SetMinLevel(engine::log::Level::Warning);
    std::vector<double> ms;
    std::vector<double> fallFrames;   // frames in which a bot fell (despawn, its scope's end, the report)
    std::vector<double> finishFrames; // the frame that ends the stage
    int stagesEnded = 0;
    for (int run = 0; run < runs; ++run) {
        tests::levels::LevelsGameWorld game(tests::levels::BotsOnlyScenario::Options(seed + uint64_t(run)));
        game.Follow();
        if (!game.UntilReleased()) {
            std::fprintf(stderr, "the stage was not released\n");
            return 1;
        }
        const size_t bots = game.Spawn().SpawnedCount();
        if (bots != 5) {
            std::fprintf(stderr, "expected 5 bots, the stage has %zu\n", bots);
            return 1;
        }
        int fell = 0;
        auto counting =
            game.Get<game::Bots::BotsController>().FellDown.Subscribe([&fell](game::Bots::Bot*) { ++fell; });
        for (int frame = 0; frame < maxFrames && !game.FinishTracking().IsAlreadyFinished(); ++frame) {
            const int before = fell;
            auto start = std::chrono::steady_clock::now();
            game.tw.Step();
            const double took =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            ms.push_back(took);
            if (game.FinishTracking().IsAlreadyFinished())
                finishFrames.push_back(took); // the finish writes the save (a flushed file)
            else if (fell > before)
                fallFrames.push_back(took);
        }
        stagesEnded += game.FinishTracking().IsAlreadyFinished();
    }
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) { return ms[std::min(ms.size() - 1, size_t(q * double(ms.size())))]; };
    const double budget = 1000.0 / 60.0;
    std::printf(
        "bots-only stage, 5 bots, 60 fps headless: %zu frames over %d runs (%d ended by themselves)\n",
        ms.size(), runs, stagesEnded);
    std::printf("  median %.3f ms (%.1f%% of 16.7 ms)\n", at(0.5), 100 * at(0.5) / budget);
    std::printf("  p99    %.3f ms (%.1f%% of 16.7 ms)\n", at(0.99), 100 * at(0.99) / budget);
    std::printf("  worst  %.3f ms (%.1f%% of 16.7 ms)\n", ms.back(), 100 * ms.back() / budget);
    if (!fallFrames.empty()) {
        std::sort(fallFrames.begin(), fallFrames.end());
        std::printf("  frames with a fall (not the last): %zu, median %.3f ms, worst %.3f ms\n",
                    fallFrames.size(), fallFrames[fallFrames.size() / 2], fallFrames.back());
    }
    if (!finishFrames.empty()) {
        std::sort(finishFrames.begin(), finishFrames.end());
        std::printf(
            "  finishing frames (the save is written and flushed): %zu, median %.3f ms, worst %.3f ms\n",
            finishFrames.size(), finishFrames[finishFrames.size() / 2], finishFrames.back());
    }
    return 0;
}

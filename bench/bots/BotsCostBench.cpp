// Cost of one bot's probes (every probe once, what a busy frame asks of one bot) and of a whole frame with
// 5 bots driving on the arena with tiles sinking behind them. Report: median and p99 via repetitions.
//   build/release/bench/bots/bench_bots_cost --benchmark_repetitions=5
#include "game/Grid/GridDataContainer.h"
#include "game/Grid/Point.h"
#include "tests/game/Bots/BotsTestWorld.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

using namespace engine;

void SpawnFive(tests::bots::BotsTestWorld& w) {
    const auto& points = w.arena.Data->SpawnPoints();
    Vec3 middle = w.arena.Data->MiddleSpawnPoint()->GetTransform().Position();
    for (int i = 0; i < 5; ++i) {
        Vec3 p = points[size_t(i * 8 / 5) % points.size()]->GetTransform().Position();
        Vec3 to = middle - p;
        w.Spawn(p, math::Rad2Deg * std::atan2(to.x, to.z), true,
                game::Bots::BotTemplates::Looks()[size_t(i) % 3]);
    }
}

void BM_OneBotAllProbes(benchmark::State& state) {
    engine::log::SetMinLevel(engine::log::Level::Warning);
    tests::bots::BotsTestWorld w;
    auto* bot = w.Spawn(w.arena.Data->SpawnPoints()[0]->GetTransform().Position());
    w.tw.StepSeconds(0.5);
    auto& s = *bot->MovementSensors();
    for (auto _ : state) {
        bool any = s.IsStraightHasWall() | s.IsForwardHasHole() | s.IsForward2XHasHole() |
                   s.IsForward3XHasHole() | s.IsRightHasHole() | s.IsRight2XHasHole() | s.IsLeftHasHole() |
                   s.IsLeft2XHasHole() | s.IsForwardRightHasHole() | s.IsForwardLeftHasHole();
        benchmark::DoNotOptimize(any);
    }
}
BENCHMARK(BM_OneBotAllProbes);

// Frame time with 5 bots driving; counters give the median and the 99th percentile over the frames and
// their share of the 16.7 ms budget.
void BM_FrameWithFiveBots(benchmark::State& state) {
    engine::log::SetMinLevel(engine::log::Level::Warning);
    std::vector<double> frames;
    for (auto _ : state) {
        state.PauseTiming();
        tests::bots::BotsTestWorld w;
        w.composer->ToggleTriggers(true);
        w.composer->UpdateDifficulty(7);
        SpawnFive(w);
        state.ResumeTiming();
        for (int i = 0; i < 300; ++i) { // 5 s
            auto t0 = std::chrono::steady_clock::now();
            w.tw.Step();
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    std::sort(frames.begin(), frames.end());
    double median = frames[frames.size() / 2], p99 = frames[size_t(double(frames.size()) * 0.99)];
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    state.counters["median_budget_pct"] = median / 16.7 * 100;
    state.counters["p99_budget_pct"] = p99 / 16.7 * 100;
}
BENCHMARK(BM_FrameWithFiveBots)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

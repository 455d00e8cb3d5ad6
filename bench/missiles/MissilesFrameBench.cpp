// Frame time, headless, with 5 bots driving, 4 missiles in flight and two hit effects playing; counters give
// the median and the 99th percentile over the frames and their share of the 16.7 ms budget.
#include "game/Grid/GridDataContainer.h"
#include "game/Grid/Point.h"
#include "tests/game/Missiles/MissilesTestWorld.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

using namespace engine;

void BM_FrameWithMissilesInFlight(benchmark::State& state) {
    engine::log::SetMinLevel(engine::log::Level::Warning);
    std::vector<double> frames;
    for (auto _ : state) {
        state.PauseTiming();
        tests::missiles::MissilesTestWorld w(4);
        w.bots.composer->ToggleTriggers(true);
        const auto& points = w.bots.arena.Data->SpawnPoints();
        for (int i = 0; i < 5; ++i)
            w.bots.Spawn(points[size_t(i * 8 / 5) % points.size()]->GetTransform().Position(), float(i * 72),
                         true);
        w.launcher->LoadMissiles(w.Places(), -1);
        w.Tw().StepSeconds(0.6); // grown
        // far targets: the four stay in flight for the whole measurement
        for (int i = 0; i < 4; ++i)
            w.launcher->Launch(w.Target({float(i * 6 - 9), 1, 40}), w.Settings().MissileVelocity(), 30);
        w.fx->PlayMissileHit({0, 0.5f, 0});
        w.fx->PlayMissileHit({3, 0.5f, 3});
        state.ResumeTiming();
        for (int i = 0; i < 120; ++i) { // 2 s
            auto t0 = std::chrono::steady_clock::now();
            w.Tw().Step();
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        if (w.launcher->InFlightCount() != 4)
            state.SkipWithError("a missile ended during the measurement");
    }
    std::sort(frames.begin(), frames.end());
    double median = frames[frames.size() / 2], p99 = frames[size_t(double(frames.size()) * 0.99)];
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    state.counters["median_budget_pct"] = median / 16.7 * 100;
    state.counters["p99_budget_pct"] = p99 / 16.7 * 100;
}
BENCHMARK(BM_FrameWithMissilesInFlight)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// Simulation cost per frame (game logic and physics, the null renderer) of the real game booted headless,
// with the player's car driving a slalom over the arena at 60 frames a second (it jumps now and then,
// falls into holes and is placed again by the level flow). One benchmark iteration is one frame; the
// counters give the median and the 99th percentile of the frame times and their share of the 16.7 ms
// budget of a 60 fps frame.
#include "engine/input/Key.h"
#include "engine/physics/Rigidbody.h"
#include "game/Core/GridTrigger.h"
#include "game/Core/GridTriggerComposer.h"
#include "game/PlayerLogic/Player.h"
#include "game/PlayerLogic/PlayerController.h"
#include "tests/support/GameBoot.h"
#include "tests/support/SlalomScript.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

void BM_ArenaFrame(benchmark::State& state) {
    tests::support::TestWorld tw(tests::support::GameBoot::WorldOptions());
    tests::support::GameBoot game(tw);
    if (!game.StepToLevelGameState()) {
        state.SkipWithError("the game did not reach LevelGameState");
        return;
    }
    // the level flow releases the car after its countdown; while that flow is still being built the
    // benchmark releases it the way the level start does
    auto& controller = game.SceneScope().Resolve<game::PlayerLogic::PlayerController>();
    if (!tw.StepUntil([&] { return controller.IsInputAllowed; }, 60 * 10)) {
        controller.IsInputAllowed = true;
        game.SceneScope().Resolve<game::Core::GridTriggerComposer>().ToggleTriggers(true);
        auto& player = game.SceneScope().Resolve<game::PlayerLogic::Player>();
        player.Rigidbody()->SetIsKinematic(false);
        if (auto* trigger = player.GridTrigger())
            trigger->SetEnabled(true);
    }
    std::vector<double> ms;
    int frame = 0;
    for (auto _ : state) {
        tests::support::SlalomScript(tw, frame++);
        auto t0 = std::chrono::steady_clock::now();
        tw.Step();
        auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    double median = ms[ms.size() / 2], p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    state.counters["median_budget_pct"] = median / 16.667 * 100;
    state.counters["p99_budget_pct"] = p99 / 16.667 * 100;
}
BENCHMARK(BM_ArenaFrame)->Iterations(3600)->Unit(benchmark::kMillisecond);

} // namespace

// What dressing cars costs against the 16.7-ms frame:
//  - BM_BodySwap: one PreviewSkin on the player's car (a new body instantiated, the worn wheels moved to
//    it, the old body destroyed, the car's parts re-pointed), alternating two bodies as the shop's
//    preview does when the player taps cards; the frame after it (which frees the old body) is timed too;
//  - BM_DressFiveBots: BotSkinsApplyService dressing the 5 bots of a stage at its preparation.
//   build/release/bench/customization/bench_customization --benchmark_repetitions=5
#include "engine/core/Log.h"
#include "game/Customization/Services/SkinApplyService.h"
#include "game/Customization/SkinTemplates.h"
#include "game/Customization/SkinsContainer.h"
#include "game/Grid/GridDataContainer.h"
#include "game/Grid/Point.h"
#include "game/PlayerLogic/PlayerMissilesPlacesReApplyService.h"
#include "tests/game/Bots/BotsTestWorld.h"
#include "tests/game/Vehicle/CarFixture.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

void BM_BodySwap(benchmark::State& state) {
    log::SetMinLevel(log::Level::Warning);
    cartest::CarFixture car;
    game::Customization::SkinsContainer skins;
    auto error = game::Customization::SkinsContainer::LoadFromFile(
        std::string(HD_ASSETS_SOURCE_DIR) + "/SkinsContainer.json", skins,
        {game::Customization::SkinTemplates::BodyNames(), game::Customization::SkinTemplates::WheelNames()});
    if (error) {
        state.SkipWithError(error->c_str());
        return;
    }
    game::PlayerLogic::PlayerMissilesPlacesReApplyService missiles(*car.player);
    game::Customization::SkinApplyService service(*car.player, skins, missiles, car.tw.World());
    service.PreviewSkin(0, true);
    service.PreviewWheels(4, true);
    int next = 5;
    for (auto _ : state) {
        service.PreviewSkin(next, false);
        car.tw.Step();
        next = next == 5 ? 10 : 5;
    }
}
BENCHMARK(BM_BodySwap)->Unit(benchmark::kMicrosecond);

void BM_StepOnly(benchmark::State& state) { // the frame of the same scene without a swap, to subtract
    log::SetMinLevel(log::Level::Warning);
    cartest::CarFixture car;
    for (auto _ : state)
        car.tw.Step();
}
BENCHMARK(BM_StepOnly)->Unit(benchmark::kMicrosecond);

void BM_DressFiveBots(benchmark::State& state) {
    log::SetMinLevel(log::Level::Warning);
    tests::bots::BotsTestWorldOptions options;
    options.dressBots = true;
    tests::bots::BotsTestWorld w(options);
    const auto& points = w.arena.Data->SpawnPoints();
    for (auto _ : state) {
        state.PauseTiming();
        for (auto* bot : w.spawn->SpawnedBots())
            w.spawn->DespawnBot(*bot);
        for (int i = 0; i < 5; ++i)
            w.Spawn(points[size_t(i)]->GetTransform().Position(), 0, false,
                    game::Bots::BotTemplates::Looks()[size_t(i) % 3]);
        w.tw.Step();
        state.ResumeTiming();
        w.DressBots();
    }
}
BENCHMARK(BM_DressFiveBots)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

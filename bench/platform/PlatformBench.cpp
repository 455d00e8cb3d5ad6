// Costs of the platform layer: the Application's own per-frame overhead on the headless backend, the
// preference store's crash-safe flush of a save-sized value, and reading a settings-sized data asset.
// "budget%" is the time per frame (or per operation) as a percentage of the 16.7 ms frame.
#include "engine/assets/AssetReader.h"
#include "engine/assets/JsonText.h"
#include "engine/platform/Application.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/platform/PreferenceStore.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// In seconds, the unit that Measure adds its times up in.
constexpr double FrameBudget = 1.0 / 60.0;

// Runs f once per benchmark iteration and times only the call itself, so set-up done by the caller
// beforehand stays out of budget%. A mean of 0.5 ms per call gives 0.0005 / (1/60) * 100 = 3. With
// no iterations the counter is 0 instead of a division by zero.
template <class F>
void Measure(benchmark::State& state, F&& f) {
    double total = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        f();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["budget%"] =
        state.iterations() ? total / double(state.iterations()) / FrameBudget * 100 : 0;
}

void BM_ApplicationHeadlessFrame(benchmark::State& state) {
    platform::Application app(std::make_unique<platform::HeadlessBackend>());
    int focusChanges = 0;
    auto sub = app.FocusChanged().Subscribe([&](bool) { ++focusChanges; });
    Measure(state, [&] { app.RunFrame(); });
    benchmark::DoNotOptimize(focusChanges);
}
BENCHMARK(BM_ApplicationHeadlessFrame);

void BM_PreferenceStoreFlush1KiB(benchmark::State& state) {
    // The process id keeps runs going on at the same time in separate directories.
    fs::path dir = fs::temp_directory_path() / ("hd_bench_prefs_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        platform::PreferenceStore store(dir / "prefs.json");
        std::string save(1024, 'x');
        int n = 0;
        Measure(state, [&] {
            // The first byte cycles from 'a' to 'z' and starts again at the 27th call, so two
            // calls in a row differ while the length stays at 1024.
            save[0] = char('a' + (n++ % 26)); // a changed value, so every flush writes
            store.SetString("MAIN_SAVE", save);
            store.Flush();
        });
    }
    // The inner scope has ended, so the store is destroyed before its directory goes.
    fs::remove_all(dir);
}
BENCHMARK(BM_PreferenceStoreFlush1KiB)->Unit(benchmark::kMicrosecond);

struct Entry {
    std::string Name;
    int Amount = 0;
    float Delay = 0;
};
struct Catalogue {
    std::vector<Entry> Entries;
};
void ReadAsset(assets::AssetReader& r, Entry& e) {
    r.Require("Name", e.Name);
    // CatalogueText writes i % 100 here, 0 to 99, which lies inside these bounds.
    r.Range("Amount", e.Amount, 0, 100);
    r.Field("Delay", e.Delay, 0.0f);
}
void ReadAsset(assets::AssetReader& r, Catalogue& c) {
    r.Require("Entries", c.Entries);
}

// A catalogue of 1000 bot entries, as both asset benchmarks read it.
std::string CatalogueText() {
    std::string text = "{\"Entries\":[";
    for (int i = 0; i < 1000; ++i) {
        // The comma goes before each entry but the first, as JSON allows none after the last.
        if (i)
            text += ',';
        // Doubled braces are fmt's escape for literal ones. Entry 150 becomes
        // {"Name":"bot150","Amount":50,"Delay":37.5}.
        text += fmt::format("{{\"Name\":\"bot{}\",\"Amount\":{},\"Delay\":{}}}", i, i % 100, i * 0.25);
    }
    text += "]}";
    return text;
}

void BM_ReadAsset1000Entries(benchmark::State& state) {
    const std::string text = CatalogueText();
    state.counters["bytes"] = double(text.size());
    Measure(state, [&] {
        // The catalogue and error list are new in each call, so allocating and freeing them counts
        // in the measured time.
        Catalogue c;
        std::vector<assets::AssetError> errors;
        assets::ReadAssetText(text, "Catalogue.json", c, errors);
        benchmark::DoNotOptimize(c.Entries.data());
    });
}
BENCHMARK(BM_ReadAsset1000Entries)->Unit(benchmark::kMicrosecond);

// Parses the same text without filling a Catalogue, for comparison with BM_ReadAsset1000Entries.
// Destroying the parsed result falls inside the timed call.
void BM_ParseJson1000Entries(benchmark::State& state) {
    const std::string text = CatalogueText();
    Measure(state, [&] {
        assets::AssetError error;
        auto json = assets::ParseJson(text, "Catalogue.json", error);
        benchmark::DoNotOptimize(json);
    });
}
BENCHMARK(BM_ParseJson1000Entries)->Unit(benchmark::kMicrosecond);

} // namespace

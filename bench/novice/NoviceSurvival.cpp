// A newcomer's first stage: for seeds 1..20, a fresh save (first launch: the tutorial, the first-launch
// difficulty), the game started through its menu as self-play does, and the player's car driven by
// NoviceDriver (arrow keys, what the camera shows, 0.25 s reaction). Prints each seed's survival -- game
// time from the release to the car's fall, or to the end of a won stage, capped -- and the median.
//
//   build/release/bench/novice/bench_novice_survival [--seeds N] [--cap SECONDS] [--hands-off]
//
// --hands-off: nobody steers (the car drives on its own), for comparison.
#include "app/GameRunner.h"
#include "app/NoviceDriver.h"
#include "app/SelfPlay.h"
#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"
#include "game/Grid/GridDataContainer.h"
#include "game/Infrastructure/Installers/GameStartup.h"
#include "game/PlayerLogic/Player.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Run {
    double seconds = 0;
    bool won = false, capped = false;
    int turns = 0;
    const char* where = ""; // a fall: over the edge or into a hole
};

std::optional<Run> PlayStage(uint64_t seed, double cap, bool handsOff) {
    fs::path dir =
        fs::temp_directory_path() / ("hd-novice-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::optional<Run> result;
    {
        engine::runtime::EngineOptions options;
        options.headless = true;
        options.seed = seed;
        options.saveDir = dir;
        engine::runtime::Engine engine(options);
        std::ostringstream err, out;
        game::Infrastructure::GameStartup* startup = app::StartGame(engine, err);
        if (!startup) {
            std::fprintf(stderr, "seed %llu: the game did not start: %s\n", (unsigned long long)seed,
                         err.str().c_str());
            return std::nullopt;
        }
        app::SelfPlay selfPlay(engine, *startup, 1, out);
        std::unique_ptr<app::NoviceDriver> driver;
        if (!handsOff)
            driver = std::make_unique<app::NoviceDriver>(engine, *startup);
        std::optional<app::SelfPlay::StageResult> stage;
        selfPlay.OnStage([&](const app::SelfPlay::StageResult& r) { stage = r; });
        // the menu, the tutorial and the countdown take about 10 s; then the stage, up to the cap
        const int maxFrames = int((30 + cap) * 60);
        for (int frame = 0; frame < maxFrames && !stage; ++frame)
            if (!engine.RunFrame())
                break;
        Run run;
        if (stage) {
            run.seconds = std::min(stage->seconds, cap);
            run.won = stage->won;
            run.capped = stage->seconds >= cap;
        } else {
            run.seconds = cap;
            run.capped = true;
        }
        run.turns = driver ? driver->Turns() : 0;
        if (stage && !stage->won)
            if (engine::di::Scope* scene = startup->SceneScope()) {
                auto& player = scene->Resolve<game::PlayerLogic::Player>();
                auto& grid = scene->Resolve<game::Grid::GridDataContainer>();
                engine::Vec3 at = player.Rigidbody()->GetTransform().Position();
                run.where =
                    app::NoviceDriver::NearestTile(grid.GridParts(), at) ? "into a hole" : "over the edge";
            }
        result = run;
    }
    fs::remove_all(dir);
    return result;
}

double Median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

} // namespace

int main(int argc, char** argv) {
    int seeds = 20;
    double cap = 120;
    bool handsOff = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--seeds") && i + 1 < argc)
            seeds = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--cap") && i + 1 < argc)
            cap = std::max(1.0, std::atof(argv[++i]));
        else if (!std::strcmp(argv[i], "--hands-off"))
            handsOff = true;
        else if (!std::strncmp(argv[i], "--benchmark", 11))
            continue; // scripts/run-benchmarks passes Google Benchmark's flags to every benchmark
        else {
            std::fprintf(stderr, "usage: %s [--seeds N] [--cap SECONDS] [--hands-off]\n", argv[0]);
            return 2;
        }
    }
    engine::log::SetMinLevel(engine::log::Level::Warning);
    std::vector<double> survival;
    int won = 0;
    std::printf("%s, stage 1 at first launch, seeds 1..%d, cap %.0f s\n",
                handsOff ? "hands off" : "novice driver", seeds, cap);
    for (int seed = 1; seed <= seeds; ++seed) {
        std::optional<Run> run = PlayStage(uint64_t(seed), cap, handsOff);
        if (!run)
            return 1;
        survival.push_back(run->seconds);
        won += run->won;
        const char* how = run->capped ? "capped" : run->won ? "won" : "fell";
        std::printf("seed %2d: %6.1f s %s %s (%d turns)\n", seed, run->seconds, how, run->where, run->turns);
        std::fflush(stdout);
    }
    std::printf("median survival %.1f s, %d of %d stages won\n", Median(survival), won, seeds);
    return 0;
}

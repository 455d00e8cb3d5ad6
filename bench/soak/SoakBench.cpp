// Heap in use over a long headless bots-only run (the game playing itself as `hexderby --headless
// --bots-only --stages N` does), printed after stage 100 and every 500 stages to the end. A game that
// keeps nothing per stage shows the same figure throughout, give or take the allocator's noise.
// Flags: --stages=N (500, so `make bench` stays short; the soak figure uses --stages=3000), --seed=N (7).
#include "app/GameRunner.h"
#include "app/SelfPlay.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "game/Infrastructure/Installers/GameStartup.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace {

double HeapInUseMiB() {
    struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char** argv) {
    int stages = 500;
    uint64_t seed = 7;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--stages=", 9) == 0)
            stages = std::max(1, std::atoi(argv[i] + 9));
        else if (std::strncmp(argv[i], "--seed=", 7) == 0)
            seed = std::strtoull(argv[i] + 7, nullptr, 10);
    }
    engine::log::Init();
    engine::log::SetMinLevel(engine::log::Level::Warning);
    auto store =
        std::filesystem::temp_directory_path() / ("hexderby-bench-soak-" + std::to_string(::getpid()));
    std::filesystem::create_directories(store);
    int status = 1;
    {
        engine::runtime::EngineOptions o;
        o.headless = true;
        o.seed = seed;
        o.saveDir = store;
        engine::runtime::Engine engine(o);
        std::ostringstream err;
        if (auto* startup = app::StartGame(engine, err)) {
            startup->Settings().TestOnlyBotMode = true;
            std::ostringstream lines;
            app::SelfPlay play(engine, *startup, stages, lines);
            play.OnStage([&](const app::SelfPlay::StageResult&) {
                int n = play.StagesPlayed();
                if (n == 100 || n % 500 == 0 || n == stages)
                    std::printf("after %d stages: %.2f MiB of heap in use\n", n, HeapInUseMiB());
                lines.str({});
            });
            engine.Run();
            status = play.StagesPlayed() == stages ? 0 : 1;
        } else {
            std::printf("the game did not start: %s\n", err.str().c_str());
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(store, ec);
    return status;
}

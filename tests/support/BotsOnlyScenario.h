#pragma once
// The one seeded bots-only scenario behind three uses: the determinism test and the soak test
// (tests/integration) and the stage benchmark (bench/levels). The real game, headless at 60 frames a
// second, in the bots-only mode, from level 6 stage 1 of the shipped catalogue (five bots of random
// looks); the fixture presses start on every stage and continue on every finish board.
#include "tests/support/LevelsGameWorld.h"

namespace tests::levels {

struct BotsOnlyScenario {
    static constexpr int StartLevel = 6;
    static constexpr int StartStage = 1;
    static constexpr int MaxFramesPerStage = 60 * 300; // 5 min of game time: far beyond any stage

    static LevelsGameOptions Options(uint64_t seed) {
        LevelsGameOptions options;
        options.seed = seed;
        options.botsOnly = true;
        options.startAt = std::pair{StartLevel, StartStage};
        return options;
    }

    // Plays `stages` stages from the start; the final state's hash, or 0 when a stage did not end.
    static uint64_t Run(uint64_t seed, int stages) {
        LevelsGameWorld game(Options(seed));
        if (!game.PlayStages(stages, MaxFramesPerStage))
            return 0;
        return game.StateHash();
    }
};

} // namespace tests::levels

#pragma once
// The survival harness's experiment switches, read from the environment once per run of the harness.
// Each changes the world or the bots away from the shipped game, to find out what moves survival; none
// is set for the figures the harness reports by default (docs/bots.md lists what each showed).
#include "tests/game/Bots/BotsTestWorld.h"

#include <optional>
#include <string>

namespace bench::bots {

struct SurvivalSwitches {
    // what the harness prints besides its table
    bool verbose = false;    // BOTS_VERBOSE: every fall with the bot's manoeuvre, any bot still for 3 s
    bool trace = false;      // BOTS_TRACE: every bot's position, heading, speed and probes 10 times a second
    bool traceJumps = false; // BOTS_TRACE_JUMPS: the tilt at each jump
    bool classify = false;   // BOTS_CLASSIFY: a line per bot going below the floor (where, doing what)

    // the scene
    std::string settingsFile;         // BOTS_SETTINGS: another GameSettings file
    std::optional<std::string> arena; // BOTS_ARENA="columns rows spawn-ring"
    bool noTiles = false;             // BOTS_NO_TILES: tiles never sink
    bool ghosts = false;              // BOTS_GHOSTS: bots pass through each other
    std::optional<float> liftDelay;   // BOTS_LIFT: one lift delay for every factor
    int botCount = 5;                 // BOTS_COUNT
    std::optional<int> level;         // BOTS_LEVEL=N: the shipped level N's trampolines and coins
    bool undressed = false;           // BOTS_UNDRESSED: bots keep their template's body and wheels

    // each bot
    std::optional<float> mass;          // BOTS_MASS
    std::optional<std::string> sensors; // BOTS_SENSORS="D S [m1 m2 m3 r]": probe geometry
    std::optional<std::string> grip;    // BOTS_GRIP="forward sideways": tyre stiffness
    bool freezeTilt = false;            // BOTS_FREEZE_TILT: the body only turns about the vertical
    std::optional<float> centreOfMass;  // BOTS_COM: centre of mass height above the pivot
    std::optional<float> angularDrag;   // BOTS_ANGDRAG
    std::optional<std::string> seeBots; // BOTS_SEE_BOTS="width length": a trigger the wall probe sees
    bool seeCars = false;               // BOTS_SEE_CARS: the wall probe also sees cars' tile triggers

    static SurvivalSwitches FromEnvironment();

    // The settings text the bots run with (the shipped file unless BOTS_SETTINGS names another).
    std::string ReadSettings() const;
    void ApplyToLayout(game::Grid::ArenaLayout& layout) const;
    // After the world is built; `factorLiftDelay` is the lift delay that goes with the factor.
    void ApplyToWorld(tests::bots::BotsTestWorld& w, float factorLiftDelay) const;
    void ApplyToBot(tests::bots::BotsTestWorld& w, game::Bots::Bot& bot) const;
    static void PlaceLevelObjects(tests::bots::BotsTestWorld& w, int levelId);
};

} // namespace bench::bots

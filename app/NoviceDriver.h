#pragma once
// A newcomer at the keyboard: steers the player's car with the arrow keys only, through the same input
// path as a person (the scripted key backend, the smoothed axis, the steering curve). It looks only at
// what the game's camera shows -- white tiles are floor, a reddening, sinking or missing tile and the
// water past the edge are to be avoided -- and acts a reaction time after it saw something. It never
// jumps or shoots. Used to measure how long a newcomer lasts (bench/novice) and to play the player's car
// in headless self-play.
//
// Each decision (every DecisionSeconds): rays from the car at a few angles to its heading, sampled up to
// LookAheadSeconds of travel at the car's speed; a ray is clear up to its first bad sample that the camera
// shows (what lies outside the picture is not known, so it is not feared either). Straight ahead clear:
// no key. Otherwise the key toward the clearest ray (ties: the smaller turn, then toward the middle of the
// arena), held until straight ahead is clear again. What it decides is pressed ReactionSeconds later.
#include "engine/core/Math.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Handle.h"

#include <deque>
#include <vector>

namespace engine::runtime {
class Engine;
}
namespace engine::input {
class ScriptedInputBackend;
}
namespace game::Infrastructure {
class GameStartup;
}
namespace game::Grid {
class GridDataContainer;
class GridPart;
} // namespace game::Grid
namespace game::PlayerLogic {
class Player;
}

namespace app {

class NoviceDriver {
public:
    struct Settings {
        double reactionSeconds = 0.25;
        double decisionSeconds = 0.1;
        float lookAheadSeconds = 1.2f;
        float minSpeed = 2.5f; // units a second: the look-ahead never shrinks below this speed's
        float sampleStep = 0.35f;
        std::vector<float> rayDegrees{-70, -40, -20, 0, 20, 40, 70};
    };

    // Drives from the next frame on; needs the engine's scripted input (headless runs), else it does nothing.
    NoviceDriver(engine::runtime::Engine& engine, game::Infrastructure::GameStartup& startup);
    NoviceDriver(engine::runtime::Engine& engine, game::Infrastructure::GameStartup& startup,
                 Settings settings);
    ~NoviceDriver();
    NoviceDriver(const NoviceDriver&) = delete;
    NoviceDriver& operator=(const NoviceDriver&) = delete;

    // The key held now: -1 left, 0 none, 1 right.
    int Holding() const { return _holding; }
    // How many decisions turned a key down (a measure of how busy the driver was).
    int Turns() const { return _turns; }

    // The tile a point of the floor lies on; nullptr over the water.
    static const game::Grid::GridPart* NearestTile(const std::vector<game::Grid::GridPart*>& tiles,
                                                   const engine::Vec3& at);
    // What the driver makes of a tile: true when it looks like floor to drive on (white and up).
    static bool LooksLikeFloor(const game::Grid::GridPart* tile);

private:
    void Frame();
    bool FindScene();
    int Decide();
    float ClearDistance(const engine::Vec3& from, const engine::Vec3& direction, float range) const;
    bool InView(const engine::Vec3& at) const;
    void Hold(int key);

    engine::runtime::Engine& _engine;
    game::Infrastructure::GameStartup& _startup;
    Settings _settings;
    engine::input::ScriptedInputBackend* _keys = nullptr;
    engine::scene::Handle<game::PlayerLogic::Player> _player;
    engine::scene::Handle<game::Grid::GridDataContainer> _grid;
    struct Pending {
        double at;
        int key;
    };
    std::deque<Pending> _pending;
    double _nextDecision = 0;
    int _decided = 0; // the last decision (what will be held once the reaction time has passed)
    int _holding = 0;
    int _turns = 0;
    engine::rx::Disposable _frames;
};

} // namespace app

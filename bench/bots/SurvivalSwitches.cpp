/*
 * Turns BOTS_* environment variables into one set of switches and applies it to the survival
 * harness's scene. The harness reads the variables once, then reuses the same unchanged switches
 * for each factor and seed. Within a run the order matters: the layout is changed before the world
 * is built from it, the world before bots spawn, and each bot after spawning and dressing but
 * before it starts driving. A switch held as an empty optional leaves the shipped value alone.
 */
#include "bench/bots/SurvivalSwitches.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/Levels/LevelObjectTemplates.h"
#include "game/Levels/LevelsContainer.h"
#include "game/Levels/TrampolineAffectedLinker.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace bench::bots {

namespace {

// Only presence counts, not the value: BOTS_TRACE=0 turns tracing on just as BOTS_TRACE=1 does.
bool Set(const char* name) {
    return std::getenv(name) != nullptr;
}

std::optional<std::string> Text(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

// Text that doesn't start with a number reads as 0 and still counts as given, which differs from
// an unset variable.
std::optional<float> Number(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<float>(float(std::atof(v))) : std::nullopt;
}

// The wall probe also sees `layer`.
void AddWallLayer(game::Bots::Bot& bot, int layer) {
    // Setup takes the whole probe configuration, so the current values are passed back and one
    // layer bit is OR-ed in. Repeated calls therefore add up.
    auto* sensors = bot.MovementSensors();
    sensors->Setup(*sensors->RaycastPoint(), sensors->GroundLayer(),
                   sensors->WallLayers() | game::Utils::Layers::Bit(layer), sensors->GetSettings());
}

} // namespace

SurvivalSwitches SurvivalSwitches::FromEnvironment() {
    SurvivalSwitches s;
    s.verbose = Set("BOTS_VERBOSE");
    s.trace = Set("BOTS_TRACE");
    s.traceJumps = Set("BOTS_TRACE_JUMPS");
    s.classify = Set("BOTS_CLASSIFY");
    s.settingsFile = Text("BOTS_SETTINGS").value_or(std::string(HD_REPO_DIR) + "/assets/GameSettings.json");
    s.arena = Text("BOTS_ARENA");
    s.noTiles = Set("BOTS_NO_TILES");
    s.ghosts = Set("BOTS_GHOSTS");
    s.liftDelay = Number("BOTS_LIFT");
    // The fraction is dropped and the result kept at 1 or more: 2.9 gives 2 bots, 0 gives 1.
    if (auto count = Number("BOTS_COUNT"))
        s.botCount = std::max(1, int(*count));
    if (auto level = Number("BOTS_LEVEL"))
        s.level = int(*level);
    s.undressed = Set("BOTS_UNDRESSED");
    s.mass = Number("BOTS_MASS");
    s.sensors = Text("BOTS_SENSORS");
    s.grip = Text("BOTS_GRIP");
    s.freezeTilt = Set("BOTS_FREEZE_TILT");
    s.centreOfMass = Number("BOTS_COM");
    s.angularDrag = Number("BOTS_ANGDRAG");
    s.seeBots = Text("BOTS_SEE_BOTS");
    s.seeCars = Set("BOTS_SEE_CARS");
    return s;
}

std::string SurvivalSwitches::ReadSettings() const {
    // A file that can't be opened yields an empty string, with no error raised here.
    std::ifstream f(settingsFile);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

void SurvivalSwitches::ApplyToLayout(game::Grid::ArenaLayout& layout) const {
    // Fields fill from left to right until the text stops matching, so "9 11" sets columns and
    // rows and keeps the layout's own spawn ring.
    if (arena)
        std::sscanf(arena->c_str(), "%d %d %f", &layout.Columns, &layout.Rows, &layout.SpawnRing);
}

void SurvivalSwitches::ApplyToWorld(tests::bots::BotsTestWorld& w, float factorLiftDelay) const {
    w.composer->ToggleTriggers(!noTiles);
    // BOTS_LIFT=4 gives every factor a delay of 4; without it the 1.2 factor keeps its 7.
    w.composer->UpdateDifficulty(liftDelay.value_or(factorLiftDelay));
    if (ghosts)
        w.Physics().SetLayerCollision(game::Utils::Layers::Bot, game::Utils::Layers::Bot, false);
    if (level)
        PlaceLevelObjects(w, *level);
}

// The level's objects where a stage of it puts them (not its bonus objects).
void SurvivalSwitches::PlaceLevelObjects(tests::bots::BotsTestWorld& w, int levelId) {
    game::Levels::LevelsContainer levels;
    auto problem =
        game::Levels::LevelsContainer::LoadFromFile(std::string(HD_REPO_DIR) + "/assets/LevelsContainer.json",
                                                    levels, game::Levels::LevelsContainer::BotTemplateNames(),
                                                    game::Levels::LevelsContainer::ShippedObjectRules());
    // A failed load and an unknown level id both end as null, so one check below stops the harness
    // instead of letting it measure an arena without the objects.
    const game::Levels::LevelStaticData* level = problem ? nullptr : levels.Level(levelId);
    if (!level) {
        std::fprintf(stderr, "BOTS_LEVEL %d: no such shipped level %s\n", levelId,
                     problem ? problem->c_str() : "");
        std::exit(2);
    }
    game::Levels::LevelObjectTemplates::Register(w.tw.World().Templates());
    for (const auto& object : level->LevelObjects) {
        // The level's 2D position lies on the ground plane: (3, -2) becomes x 3, y 0, z -2.
        const engine::Vec2 at = object.Position.value_or(engine::Vec2(0));
        auto* placed =
            w.tw.World().Instantiate(object.Template, {at.x, 0, at.y}, engine::math::Euler(0, object.Yaw, 0));
        // Giving either force or pitch sets both, the other from its default; with neither, the
        // template's throw stays as it is.
        if (placed && (object.Force || object.Pitch))
            game::Levels::LevelObjectTemplates::SetThrow(
                *placed, object.Force.value_or(game::Levels::LevelObjectTemplates::DefaultForce),
                object.Pitch.value_or(game::Levels::LevelObjectTemplates::DefaultPitch));
    }
}

void SurvivalSwitches::ApplyToBot(tests::bots::BotsTestWorld& w, game::Bots::Bot& bot) const {
    if (level)
        game::Levels::TrampolineAffectedLinker::Link(bot);
    if (mass)
        bot.Rigidbody()->SetMass(*mass);
    if (sensors) {
        auto* s = bot.MovementSensors();
        auto settings = s->GetSettings();
        // Starts from the bot's current settings, so a shorter text such as "3 1.5" changes the
        // two distances and keeps the multipliers and radius.
        std::sscanf(sensors->c_str(), "%f %f %f %f %f %f", &settings.forwardRaycastDistance,
                    &settings.sideRaycastDistance, &settings.firstRayDistanceMultiplier,
                    &settings.secondRayDistanceMultiplier, &settings.thirdRayDistanceMultiplier,
                    &settings.raycastSphereRadius);
        s->Setup(*s->RaycastPoint(), s->GroundLayer(), s->WallLayers(), settings);
    }
    if (grip) {
        // Both numbers are needed, since one left out stays 0 and is applied as that stiffness.
        float forward = 0, side = 0;
        std::sscanf(grip->c_str(), "%f %f", &forward, &side);
        for (auto* wheel : {bot.FrontLeftWheelValue(), bot.FrontRightWheelValue(), bot.BackLeftWheelValue(),
                            bot.BackRightWheelValue()}) {
            auto f = wheel->ForwardFriction();
            f.stiffness = forward;
            wheel->SetForwardFriction(f);
            auto s = wheel->SidewaysFriction();
            s.stiffness = side;
            wheel->SetSidewaysFriction(s);
        }
    }
    if (freezeTilt)
        bot.Rigidbody()->SetConstraints(engine::physics::RigidbodyConstraints::FreezeRotationX |
                                        engine::physics::RigidbodyConstraints::FreezeRotationZ);
    if (centreOfMass)
        bot.Rigidbody()->SetCenterOfMass({0, *centreOfMass, 0});
    if (angularDrag)
        bot.Rigidbody()->SetAngularDrag(*angularDrag);
    if (seeBots) {
        float wx = 1, wz = 1.8f;
        std::sscanf(seeBots->c_str(), "%f %f", &wx, &wz);
        // The box is a child of the bot, so it moves with it. As a trigger it can be probed
        // without pushing other bodies.
        auto& o = w.tw.World().CreateObject("WallProbeTarget", &bot.GetTransform());
        o.SetLayer(game::Utils::Layers::Bot);
        auto& box = o.AddComponent<engine::physics::BoxCollider>();
        box.SetIsTrigger(true);
        box.SetSize({wx, 0.4f, wz});
        box.SetCenter({0, 0.1f, 0});
        AddWallLayer(bot, game::Utils::Layers::Bot);
    }
    if (seeCars)
        AddWallLayer(bot, game::Utils::Layers::CarTrigger);
}

} // namespace bench::bots

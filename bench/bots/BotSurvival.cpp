// Survival harness: 5 bots on the shipped arena (tiles sinking behind them), for each ray factor and lift
// delay, seeds 1..10, every run capped at 180 s of game time. Prints the mean and median survival per factor
// and the longest time any bot stood still (speed below 0.3 units/s).
//
//   build/release/bench/bots/bench_bots_survival [--seeds N] [--cap SECONDS]
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/Grid/GridDataContainer.h"
#include "game/Grid/GridPart.h"
#include "game/Grid/Point.h"
#include "tests/game/Bots/BotsTestWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <numeric>
#include <sstream>
#include <unordered_map>
#include <vector>

using namespace engine;

namespace {

struct Factor {
    float factor;
    float liftDelay;
};

struct RunResult {
    std::vector<double> survival; // per bot, seconds
    double longestStill = 0;
};

std::string ReadSettings() {
    const char* other = std::getenv("BOTS_SETTINGS"); // experiment: another settings file
    std::ifstream f(other ? std::string(other) : std::string(HD_REPO_DIR) + "/assets/GameSettings.json");
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Where a bot that is going down is: past the arena's edge, over a sunk tile, on a tile on its way down,
// or beside a tile that is up (between tiles, or tipped over the edge of a hole).
const char* FallKind(const std::vector<game::Grid::GridPart*>& tiles, const Vec3& p) {
    const game::Grid::GridPart* nearest = nullptr;
    float best = 1e9f;
    for (const auto* t : tiles) {
        Vec3 o = t->OriginPos();
        float d = std::hypot(o.x - p.x, o.z - p.z);
        if (d < best) {
            best = d;
            nearest = t;
        }
    }
    if (!nearest || best > 1.0f)
        return "edge";
    float drop = nearest->OriginPos().y - nearest->GetTransform().Position().y;
    return drop > 1.5f ? "hole" : drop > 0.05f ? "sinking" : "tile-up";
}

RunResult Run(const Factor& f, uint64_t seed, double cap, const std::string& settings) {
    tests::bots::BotsTestWorldOptions options;
    options.seed = seed;
    options.settingsJson = settings;
    if (const char* arena = std::getenv("BOTS_ARENA")) // experiment: "columns rows spawn-ring"
        std::sscanf(arena, "%d %d %f", &options.layout.Columns, &options.layout.Rows,
                    &options.layout.SpawnRing);
    tests::bots::BotsTestWorld w(options);
    w.composer->ToggleTriggers(std::getenv("BOTS_NO_TILES") == nullptr);
    const char* lift = std::getenv("BOTS_LIFT"); // experiment: one lift delay for every factor
    w.composer->UpdateDifficulty(lift ? float(std::atof(lift)) : f.liftDelay);
    if (std::getenv("BOTS_GHOSTS")) // experiment: bots pass through each other
        w.Physics().SetLayerCollision(game::Core::Layers::Bot, game::Core::Layers::Bot, false);
    const auto& points = w.arena.Data->SpawnPoints();
    Vec3 middle = w.arena.Data->MiddleSpawnPoint()->GetTransform().Position();
    std::unordered_map<int, double> fellAt;
    std::unordered_map<int, double> stillFor;
    std::unordered_map<int, const char*> lastManoeuvre; // what each bot was doing, for BOTS_VERBOSE
    std::vector<game::Bots::Bot*> bots;
    const char* count = std::getenv("BOTS_COUNT"); // experiment: fewer or more bots
    const int botCount = count ? std::max(1, std::atoi(count)) : 5;
    for (int i = 0; i < botCount; ++i) {
        Vec3 p =
            points[size_t(i) % points.size()]->GetTransform().Position(); // the first free points, as a level
        Vec3 to = middle - p;
        float yaw = math::Rad2Deg * std::atan2(to.x, to.z);
        game::Bots::Bot* bot = w.Spawn(p, yaw, false, game::Bots::BotTemplates::Looks()[size_t(i) % 3]);
        bot->MovementSensors()->SetRaycastModifiers(f.factor, f.factor, f.factor);
        if (const char* mass = std::getenv("BOTS_MASS"))
            bot->Rigidbody()->SetMass(float(std::atof(mass)));
        if (const char* tune = std::getenv("BOTS_SENSORS")) { // "D S [m1 m2 m3 r]": probe geometry to try
            auto* sensors = bot->MovementSensors();
            auto settings = sensors->GetSettings();
            std::sscanf(tune, "%f %f %f %f %f %f", &settings.forwardRaycastDistance,
                        &settings.sideRaycastDistance, &settings.firstRayDistanceMultiplier,
                        &settings.secondRayDistanceMultiplier, &settings.thirdRayDistanceMultiplier,
                        &settings.raycastSphereRadius);
            sensors->Setup(*sensors->RaycastPoint(), sensors->GroundLayer(), sensors->WallLayers(), settings);
        }
        if (const char* grip = std::getenv("BOTS_GRIP")) { // experiment: "forward sideways" tyre stiffness
            float forward = 0, side = 0;
            std::sscanf(grip, "%f %f", &forward, &side);
            for (auto* wheel : {bot->FrontLeftWheelValue(), bot->FrontRightWheelValue(),
                                bot->BackLeftWheelValue(), bot->BackRightWheelValue()}) {
                auto f = wheel->ForwardFriction();
                f.stiffness = forward;
                wheel->SetForwardFriction(f);
                auto s = wheel->SidewaysFriction();
                s.stiffness = side;
                wheel->SetSidewaysFriction(s);
            }
        }
        if (std::getenv("BOTS_FREEZE_TILT")) // experiment: the body only turns about the vertical
            bot->Rigidbody()->SetConstraints(engine::physics::RigidbodyConstraints::FreezeRotationX |
                                             engine::physics::RigidbodyConstraints::FreezeRotationZ);
        if (const char* com = std::getenv("BOTS_COM")) // experiment: centre of mass height above the pivot
            bot->Rigidbody()->SetCenterOfMass({0, float(std::atof(com)), 0});
        if (const char* drag = std::getenv("BOTS_ANGDRAG"))
            bot->Rigidbody()->SetAngularDrag(float(std::atof(drag)));
        if (const char* shape =
                std::getenv("BOTS_SEE_BOTS")) { // experiment: a wide trigger the wall probe sees
            float wx = 1, wz = 1.8f;
            std::sscanf(shape, "%f %f", &wx, &wz);
            auto& o = w.tw.World().CreateObject("WallProbeTarget", &bot->GetTransform());
            o.SetLayer(game::Core::Layers::Bot);
            auto& box = o.AddComponent<engine::physics::BoxCollider>();
            box.SetIsTrigger(true);
            box.SetSize({wx, 0.4f, wz});
            box.SetCenter({0, 0.1f, 0});
            auto* sensors = bot->MovementSensors();
            sensors->Setup(*sensors->RaycastPoint(), sensors->GroundLayer(),
                           sensors->WallLayers() | game::Core::Layers::Bit(game::Core::Layers::Bot),
                           sensors->GetSettings());
        }
        if (std::getenv("BOTS_SEE_CARS")) { // experiment: the wall probe also sees other cars' triggers
            auto* sensors = bot->MovementSensors();
            sensors->Setup(*sensors->RaycastPoint(), sensors->GroundLayer(),
                           sensors->WallLayers() | game::Core::Layers::Bit(game::Core::Layers::CarTrigger),
                           sensors->GetSettings());
        }
        bots.push_back(bot);
    }
    for (auto* bot : bots)
        bot->StateMachine()->ChangeState<game::Infrastructure::StateMachineLogic::BotStartMovementState>();
    auto sub = w.controller->FellDown.Subscribe([&](game::Bots::Bot* bot) {
        fellAt[bot->InstanceId()] = w.tw.Time().TimeSinceStart();
        if (std::getenv("BOTS_VERBOSE")) {
            Vec3 p = bot->GetTransform().Position();
            const char* doing =
                lastManoeuvre.count(bot->InstanceId()) ? lastManoeuvre[bot->InstanceId()] : "?";
            std::printf("  seed %d: bot %d fell at %.2f s near (%.1f, %.1f) while %s\n", int(seed),
                        bot->InstanceId(), w.tw.Time().TimeSinceStart(), p.x, p.z, doing);
        }
    });
    RunResult result;
    const double dt = w.tw.FrameTime();
    std::vector<game::Grid::GridPart*> tiles = w.tw.World().FindObjectsOfType<game::Grid::GridPart>();
    std::unordered_map<int, float> lastY;
    std::unordered_map<int, double> airborneAt; // last time each bot was 0.1 above its resting height
    // BOTS_CLASSIFY: a line for every bot going below the floor: where (FallKind), doing what, how long
    // since it was last in the air
    const bool classify = std::getenv("BOTS_CLASSIFY") != nullptr;
    while (w.tw.Time().TimeSinceStart() < cap && w.spawn->SpawnedCount() > 0) {
        w.tw.Step();
        for (auto* bot : w.spawn->SpawnedBots()) {
            double& still = stillFor[bot->InstanceId()];
            still = math::Magnitude(bot->Rigidbody()->Velocity()) < 0.3f ? still + dt : 0;
            if (std::getenv("BOTS_TRACE") && w.tw.Time().FrameCount() % 6 == 0) {
                Vec3 p = bot->GetTransform().Position(), v = bot->Rigidbody()->Velocity();
                Vec3 fwd = bot->GetTransform().Forward();
                std::printf("    t %.2f bot %d at (%.1f, %.2f, %.1f) heading %.0f speed %.1f %s F%d 3X%d "
                            "2X%d R%d L%d\n",
                            w.tw.Time().TimeSinceStart(), bot->InstanceId(), p.x, p.y, p.z,
                            math::Rad2Deg * std::atan2(fwd.x, fwd.z), math::Magnitude(v),
                            lastManoeuvre.count(bot->InstanceId()) ? lastManoeuvre[bot->InstanceId()] : "?",
                            bot->MovementSensors()->LastProbes()[1].positive,
                            bot->MovementSensors()->LastProbes()[3].positive,
                            bot->MovementSensors()->LastProbes()[2].positive,
                            bot->MovementSensors()->LastProbes()[5].positive,
                            bot->MovementSensors()->LastProbes()[7].positive);
            }
            if (std::getenv("BOTS_TRACE_JUMPS") && lastManoeuvre.count(bot->InstanceId()) &&
                std::strcmp(lastManoeuvre[bot->InstanceId()], "jump") != 0 &&
                bot->MovementController()->IsJumping)
                std::printf("    jump t %.2f bot %d forward.y %.3f up.y %.3f y %.2f\n",
                            w.tw.Time().TimeSinceStart(), bot->InstanceId(), bot->GetTransform().Forward().y,
                            bot->GetTransform().Up().y, bot->GetTransform().Position().y);
            if (auto* machine = bot->StateMachine()) {
                auto* state = dynamic_cast<game::Infrastructure::StateMachineLogic::BotMovementState*>(
                    machine->Current());
                lastManoeuvre[bot->InstanceId()] =
                    state ? game::Infrastructure::StateMachineLogic::BotMovementState::ManoeuvreName(
                                state->CurrentManoeuvre())
                          : "start";
            }
            result.longestStill = std::max(result.longestStill, still);
            if (classify) {
                Vec3 p = bot->GetTransform().Position();
                float before = lastY.count(bot->InstanceId()) ? lastY[bot->InstanceId()] : 0.f;
                lastY[bot->InstanceId()] = p.y;
                if (p.y > 0.1f)
                    airborneAt[bot->InstanceId()] = w.tw.Time().TimeSinceStart();
                if (before > -0.25f && p.y <= -0.25f) {
                    double sinceAir =
                        w.tw.Time().TimeSinceStart() -
                        (airborneAt.count(bot->InstanceId()) ? airborneAt[bot->InstanceId()] : -99);
                    std::printf("CLASS %s %s air %.1f t %.1f k %.1f\n", FallKind(tiles, p),
                                lastManoeuvre.count(bot->InstanceId()) ? lastManoeuvre[bot->InstanceId()]
                                                                       : "?",
                                sinceAir, w.tw.Time().TimeSinceStart(), f.factor);
                }
            }
            if (std::getenv("BOTS_VERBOSE") && still >= 3.0 && still < 3.0 + dt) {
                Vec3 p = bot->GetTransform().Position();
                std::printf("  seed %d: bot %d still for 3 s at %.2f s at (%.1f, %.2f, %.1f) up.y %.2f\n",
                            int(seed), bot->InstanceId(), w.tw.Time().TimeSinceStart(), p.x, p.y, p.z,
                            bot->GetTransform().Up().y);
            }
        }
    }
    // fall times in the order the bots fell; the rest reached the cap
    std::vector<double> times;
    for (auto& [id, at] : fellAt)
        times.push_back(std::min(at, cap));
    while (times.size() < bots.size())
        times.push_back(cap);
    result.survival = times;
    return result;
}

} // namespace

int main(int argc, char** argv) {
    int seeds = 10;
    double cap = 180;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--seeds"))
            seeds = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--cap"))
            cap = std::atof(argv[i + 1]);
    }
    engine::log::SetMinLevel(engine::log::Level::Warning);
    const std::string settings = ReadSettings();
    const Factor factors[] = {{0.5f, 5}, {1.0f, 5}, {1.2f, 7}, {1.3f, 8}, {1.4f, 9}};
    std::printf(
        "factor  lift  mean_s  (+-se)  median_s  longest_still_s  (5 bots, seeds 1..%d, cap %.0f s)\n", seeds,
        cap);
    double overallStill = 0;
    auto start = std::chrono::steady_clock::now();
    for (const Factor& f : factors) {
        std::vector<double> all;
        double still = 0;
        for (int seed = 1; seed <= seeds; ++seed) {
            RunResult r = Run(f, uint64_t(seed), cap, settings);
            all.insert(all.end(), r.survival.begin(), r.survival.end());
            still = std::max(still, r.longestStill);
        }
        std::sort(all.begin(), all.end());
        double mean = std::accumulate(all.begin(), all.end(), 0.0) / double(all.size());
        double median =
            all.size() % 2 ? all[all.size() / 2] : 0.5 * (all[all.size() / 2 - 1] + all[all.size() / 2]);
        // the standard error of the mean: survival has a long tail (a few bots last the whole run), so
        // ten seeds tell means about this far apart from each other only
        double squares = 0;
        for (double t : all)
            squares += (t - mean) * (t - mean);
        double se = all.size() > 1 ? std::sqrt(squares / double(all.size() - 1) / double(all.size())) : 0;
        std::printf("%6.1f  %4.0f  %6.1f  %6.1f  %8.1f  %15.2f\n", f.factor, f.liftDelay, mean, se, median,
                    still);
        std::fflush(stdout);
        overallStill = std::max(overallStill, still);
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("longest standstill of any bot: %.2f s (limit 5 s); wall time %.0f s\n", overallStill,
                seconds);
    return 0;
}

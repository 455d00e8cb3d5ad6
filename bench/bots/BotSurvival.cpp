// Survival harness: 5 bots on the shipped arena (tiles sinking behind them), for each ray factor and lift
// delay, seeds 1..10, every run capped at 180 s of game time. Prints the mean and median survival per factor
// and the longest time any bot stood still (speed below 0.3 units/s). The experiment switches
// (SurvivalSwitches.h) change the scene or the bots, or print more.
//
//   build/release/bench/bots/bench_bots_survival [--seeds N] [--cap SECONDS]
#include "bench/bots/SurvivalSwitches.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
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
#include <numeric>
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
    int throws = 0;                // trampoline throws (BOTS_LEVEL)
    int fellAfterThrow = 0;        // falls within FallAfterThrow s of a throw
    int fellOffEdgeAfterThrow = 0; // of those, past the arena's edge
    int droveOnAfterThrow = 0;     // throws after which the bot still drove FallAfterThrow s later
};

constexpr double FallAfterThrow = 4.0; // s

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

// What the harness keeps of each bot while it drives.
struct Watch {
    double still = 0;        // seconds below 0.3 units/s
    const char* doing = "?"; // its manoeuvre in the last frame
    float lastY = 0;         // height in the last frame
    double airborneAt = -99; // the last time it was 0.1 above its resting height
    bool onTrampoline = false;
    double thrownAt = -99;
};

const char* ManoeuvreOf(game::Bots::Bot& bot) {
    using game::Infrastructure::StateMachineLogic::BotMovementState;
    auto* machine = bot.StateMachine();
    auto* state = machine ? dynamic_cast<BotMovementState*>(machine->Current()) : nullptr;
    return state ? BotMovementState::ManoeuvreName(state->CurrentManoeuvre()) : "start";
}

void Trace(double t, game::Bots::Bot& bot, const Watch& watch) {
    Vec3 p = bot.GetTransform().Position(), v = bot.Rigidbody()->Velocity();
    Vec3 fwd = bot.GetTransform().Forward();
    const auto& probes = bot.MovementSensors()->LastProbes();
    std::printf("    t %.2f bot %d at (%.1f, %.2f, %.1f) heading %.0f speed %.1f %s F%d 3X%d 2X%d R%d L%d\n",
                t, bot.InstanceId(), p.x, p.y, p.z, math::Rad2Deg * std::atan2(fwd.x, fwd.z),
                math::Magnitude(v), watch.doing, probes[1].positive, probes[3].positive, probes[2].positive,
                probes[5].positive, probes[7].positive);
}

RunResult Run(const Factor& f, uint64_t seed, double cap, const std::string& settings,
              const bench::bots::SurvivalSwitches& switches) {
    tests::bots::BotsTestWorldOptions options;
    options.seed = seed;
    options.settingsJson = settings;
    options.dressBots = !switches.undressed;
    switches.ApplyToLayout(options.layout);
    tests::bots::BotsTestWorld w(options);
    switches.ApplyToWorld(w, f.liftDelay);
    const auto& points = w.arena.Data->SpawnPoints();
    Vec3 middle = w.arena.Data->MiddleSpawnPoint()->GetTransform().Position();
    std::unordered_map<int, double> fellAt;
    std::unordered_map<int, Watch> watches;
    std::vector<game::Bots::Bot*> bots;
    for (int i = 0; i < switches.botCount; ++i) {
        Vec3 p =
            points[size_t(i) % points.size()]->GetTransform().Position(); // the first free points, as a level
        Vec3 to = middle - p;
        float yaw = math::Rad2Deg * std::atan2(to.x, to.z);
        game::Bots::Bot* bot = w.Spawn(p, yaw, false, game::Bots::BotTemplates::Looks()[size_t(i) % 3]);
        bot->MovementSensors()->SetRaycastModifiers(f.factor, f.factor, f.factor);
        bots.push_back(bot);
    }
    if (!switches.undressed)
        w.DressBots(); // as the level-prepared notification does, once every bot is spawned
    for (auto* bot : bots)
        switches.ApplyToBot(w, *bot);
    for (auto* bot : bots)
        bot->StateMachine()->ChangeState<game::Infrastructure::StateMachineLogic::BotStartMovementState>();
    const std::vector<game::Grid::GridPart*> tiles =
        switches.classify || switches.level ? w.tw.World().FindObjectsOfType<game::Grid::GridPart>()
                                            : std::vector<game::Grid::GridPart*>{};
    RunResult result;
    auto sub = w.controller->FellDown.Subscribe([&](game::Bots::Bot* bot) {
        fellAt[bot->InstanceId()] = w.tw.Time().TimeSinceStart();
        if (w.tw.Time().TimeSinceStart() - watches[bot->InstanceId()].thrownAt < FallAfterThrow) {
            ++result.fellAfterThrow;
            result.fellOffEdgeAfterThrow +=
                std::strcmp(FallKind(tiles, bot->GetTransform().Position()), "edge") == 0;
        }
        if (switches.verbose) {
            Vec3 p = bot->GetTransform().Position();
            std::printf("  seed %d: bot %d fell at %.2f s near (%.1f, %.1f) while %s\n", int(seed),
                        bot->InstanceId(), w.tw.Time().TimeSinceStart(), p.x, p.z,
                        watches[bot->InstanceId()].doing);
        }
    });
    const double dt = w.tw.FrameTime();
    while (w.tw.Time().TimeSinceStart() < cap && w.spawn->SpawnedCount() > 0) {
        w.tw.Step();
        const double t = w.tw.Time().TimeSinceStart();
        for (auto* bot : w.spawn->SpawnedBots()) {
            Watch& watch = watches[bot->InstanceId()];
            watch.still = math::Magnitude(bot->Rigidbody()->Velocity()) < 0.3f ? watch.still + dt : 0;
            if (switches.trace && w.tw.Time().FrameCount() % 6 == 0)
                Trace(t, *bot, watch);
            if (switches.traceJumps && std::strcmp(watch.doing, "?") != 0 &&
                std::strcmp(watch.doing, "jump") != 0 && bot->MovementController()->IsJumping)
                std::printf("    jump t %.2f bot %d forward.y %.3f up.y %.3f y %.2f\n", t, bot->InstanceId(),
                            bot->GetTransform().Forward().y, bot->GetTransform().Up().y,
                            bot->GetTransform().Position().y);
            watch.doing = ManoeuvreOf(*bot);
            const bool thrown = std::strcmp(watch.doing, "trampoline") == 0;
            if (thrown && !watch.onTrampoline) {
                ++result.throws;
                watch.thrownAt = t;
            }
            watch.onTrampoline = thrown;
            if (watch.thrownAt > 0 && t - watch.thrownAt >= FallAfterThrow &&
                t - watch.thrownAt < FallAfterThrow + dt)
                ++result.droveOnAfterThrow;
            result.longestStill = std::max(result.longestStill, watch.still);
            if (switches.classify) {
                Vec3 p = bot->GetTransform().Position();
                float before = watch.lastY;
                watch.lastY = p.y;
                if (p.y > 0.1f)
                    watch.airborneAt = t;
                if (before > -0.25f && p.y <= -0.25f)
                    std::printf("CLASS %s %s air %.1f t %.1f k %.1f\n", FallKind(tiles, p), watch.doing,
                                t - watch.airborneAt, t, f.factor);
            }
            if (switches.verbose && watch.still >= 3.0 && watch.still < 3.0 + dt) {
                Vec3 p = bot->GetTransform().Position();
                std::printf("  seed %d: bot %d still for 3 s at %.2f s at (%.1f, %.2f, %.1f) up.y %.2f\n",
                            int(seed), bot->InstanceId(), t, p.x, p.y, p.z, bot->GetTransform().Up().y);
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
    const auto switches = bench::bots::SurvivalSwitches::FromEnvironment();
    const std::string settings = switches.ReadSettings();
    const Factor factors[] = {{0.5f, 5}, {1.0f, 5}, {1.2f, 7}, {1.3f, 8}, {1.4f, 9}};
    std::printf(
        "factor  lift  mean_s  (+-se)  median_s  longest_still_s  (%d bots, seeds 1..%d, cap %.0f s)\n",
        switches.botCount, seeds, cap);
    double overallStill = 0;
    int throws = 0, fellAfterThrow = 0, offEdge = 0, droveOn = 0;
    auto start = std::chrono::steady_clock::now();
    for (const Factor& f : factors) {
        std::vector<double> all;
        double still = 0;
        for (int seed = 1; seed <= seeds; ++seed) {
            RunResult r = Run(f, uint64_t(seed), cap, settings, switches);
            all.insert(all.end(), r.survival.begin(), r.survival.end());
            still = std::max(still, r.longestStill);
            throws += r.throws;
            fellAfterThrow += r.fellAfterThrow;
            offEdge += r.fellOffEdgeAfterThrow;
            droveOn += r.droveOnAfterThrow;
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
    if (switches.level)
        std::printf("level %d: %d trampoline throws; %d bots drove on %.0f s after a throw, %d fell within "
                    "%.0f s (%d of "
                    "them past the edge)\n",
                    *switches.level, throws, droveOn, FallAfterThrow, fellAfterThrow, FallAfterThrow,
                    offEdge);
    return 0;
}

// Our physics world against a plain Bullet world holding the same shapes, timed side by side in one
// run: the cost of a step on arenas of 400 and 2500 tiles (trigger and floor each), and the cost of one bot
// probe (the floor and wall sphere casts of the bots' sensors) with our query path and with Bullet's convex
// sweep.
#include "ArenaFixtures.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace physicsbench;
using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

void BM_StepOursVsPlain(benchmark::State& state) {
    int tiles = int(state.range(0));
    OurArena ours(tiles);
    PlainArena plain(tiles);
    int step = 0;
    for (; step < 150; ++step) { // settle: tiles asleep, cars on the floor and driving
        ours.Step(step);
        plain.Step(step);
    }
    double oursTime = 0, plainTime = 0;
    int64_t n = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        ours.Step(step);
        auto t1 = Clock::now();
        plain.Step(step);
        auto t2 = Clock::now();
        oursTime += Seconds(t0, t1);
        plainTime += Seconds(t1, t2);
        ++step;
        ++n;
    }
    state.counters["ours_us"] = oursTime / double(n) * 1e6;
    state.counters["plain_us"] = plainTime / double(n) * 1e6;
    state.counters["ratio"] = oursTime / plainTime;
    // the scenes match: wheels on the ground out of 20 and cars put back, in each world
    state.counters["ours_grounded"] = ours.GroundedWheels();
    state.counters["plain_grounded"] = plain.GroundedWheels();
    state.counters["ours_resets"] = ours.resets;
    state.counters["plain_resets"] = plain.resets;
    state.counters["ours_iterations"] = ours.physics.SolverIterationsInUse();
    state.counters["plain_iterations"] = plain.world.getSolverInfo().m_numIterations;
}
BENCHMARK(BM_StepOursVsPlain)->Arg(400)->Arg(2500)->Unit(benchmark::kMicrosecond);

// Each world stepped alone (run one filter per process for the separate-process figure).
template <class Arena>
void BM_StepAlone(benchmark::State& state) {
    Arena arena(int(state.range(0)));
    int step = 0;
    for (; step < 150; ++step)
        arena.Step(step);
    for (auto _ : state)
        arena.Step(step++);
}
BENCHMARK_TEMPLATE(BM_StepAlone, OurArena)->Arg(400)->Arg(2500)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_StepAlone, PlainArena)->Arg(400)->Arg(2500)->Unit(benchmark::kMicrosecond);

// Our fixed costs, which the plain world has no counterpart for or does differently: the 20 wheel rays
// (the plain vehicles cast theirs through Bullet's rayTest inside its step) and the report delivery.
void BM_OurFixedCosts(benchmark::State& state) {
    OurArena ours(int(state.range(0)));
    int step = 0;
    for (; step < 150; ++step)
        ours.Step(step);
    double rayTime = 0, reportTime = 0;
    int64_t n = 0;
    for (auto _ : state) {
        ours.Drive(step);
        ours.physics.Step();
        auto t0 = Clock::now();
        ours.physics.DeliverReports();
        auto t1 = Clock::now();
        for (WheelCollider* w : ours.wheels) {
            const scene::Transform& t = w->GetTransform();
            Vec3 up = math::UpOf(t.Rotation());
            auto hit = ours.physics.WheelRay(t.Position(), -up, w->SuspensionDistance() + w->Radius(),
                                             AllLayers, w->AttachedRigidbody());
            benchmark::DoNotOptimize(hit);
        }
        auto t2 = Clock::now();
        reportTime += Seconds(t0, t1);
        rayTime += Seconds(t1, t2);
        ++step;
        ++n;
    }
    state.counters["reports_us"] = reportTime / double(n) * 1e6;
    state.counters["wheel_rays_us"] = rayTime / double(n) * 1e6;
}
BENCHMARK(BM_OurFixedCosts)->Arg(400)->Arg(2500)->Unit(benchmark::kMicrosecond);

// The bots' probe table: nine floor probes and the wall probe, with the difficulty's ray factor 1.4.
struct Probe {
    Vec3 origin, dir;
    float length, radius;
    uint32_t mask;
};

std::vector<Probe> BotProbes(const Vec3& p, float yaw) {
    const float D = 2, S = 2, m1 = 1.2f, m2 = 4, m3 = 1, k = 1.4f, r = 0.1f;
    Quat q = math::Euler(0, yaw, 0);
    Vec3 F = math::ForwardOf(q), R = math::RightOf(q);
    Vec3 o = p + Vec3(0, 0.6f, 0) + F * 0.5f; // the sensor's raycast point, above the bonnet
    const std::pair<Vec3, float> targets[] = {
        {p + F * D * m1, 1},     {p + F * D * m2 * k, 2},       {p + F * D * m3 * k, 2},
        {p + R * S * m1 * k, 1}, {p + R * S * m2 * k, 1},       {p - R * S * m1 * k, 1},
        {p - R * S * m2 * k, 1}, {p + (R + F) * S * m2 * k, 1}, {p + (F - R) * S * m2 * k, 1},
    };
    std::vector<Probe> out;
    for (auto& [t, factor] : targets)
        out.push_back({o, math::Normalize(t - o), glm::length(t - o), r * factor, 1u << FloorLayer});
    out.push_back({p, F, 6, r, 1u << WallLayer});
    return out;
}

void BM_ProbeOursVsPlainSweep(benchmark::State& state) {
    std::vector<int> sunk;
    Random rng(11);
    for (int i = 0; i < 400; ++i)
        if (rng.Value() < 0.15f)
            sunk.push_back(i);
    OurArena ours(400, sunk);
    PlainArena plain(400, sunk);
    ours.physics.Sync();
    plain.world.updateAabbs();
    Vec3 mid = ArenaCentre(400);
    std::vector<Probe> probes;
    for (int i = 0; i < 200; ++i) {
        Vec3 p = mid + Vec3(rng.Range(-14.0f, 14.0f), 0, rng.Range(-12.0f, 12.0f));
        for (const Probe& pr : BotProbes(p, rng.Range(0.0f, 360.0f)))
            probes.push_back(pr);
    }
    double oursTime = 0, plainTime = 0;
    int64_t n = 0, hits = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (const Probe& p : probes)
            hits += ours.physics.SphereCast(p.origin, p.radius, p.dir, p.length, p.mask).has_value();
        auto t1 = Clock::now();
        for (const Probe& p : probes) {
            btSphereShape s(p.radius);
            btVector3 from(p.origin.x, p.origin.y, p.origin.z);
            Vec3 e = p.origin + p.dir * p.length;
            btVector3 to(e.x, e.y, e.z);
            btCollisionWorld::ClosestConvexResultCallback cb(from, to);
            if (p.mask != (1u << FloorLayer))
                cb.m_collisionFilterMask = btBroadphaseProxy::StaticFilter << 3;
            plain.world.convexSweepTest(&s, btTransform(btQuaternion::getIdentity(), from),
                                        btTransform(btQuaternion::getIdentity(), to), cb);
            benchmark::DoNotOptimize(cb.hasHit());
        }
        auto t2 = Clock::now();
        oursTime += Seconds(t0, t1);
        plainTime += Seconds(t1, t2);
        n += int64_t(probes.size());
    }
    state.counters["ours_ns_per_probe"] = oursTime / double(n) * 1e9;
    state.counters["plain_ns_per_probe"] = plainTime / double(n) * 1e9;
    state.counters["ratio"] = oursTime / plainTime;
    state.counters["hit_share"] = double(hits) / double(n);
}
BENCHMARK(BM_ProbeOursVsPlainSweep)->Unit(benchmark::kMillisecond);

} // namespace

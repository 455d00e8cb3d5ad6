// Per-frame cost of the runtime systems: event delivery, running tweens, timers and routines.
// "budget%" is the measured time per frame as a percentage of the 16.7 ms frame.
#include "engine/async/RoutineScheduler.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/rx/Subject.h"
#include "engine/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

using namespace engine;

namespace {

constexpr double FrameTime = 1.0 / 60.0;
constexpr double FrameBudget = 1.0 / 60.0;

// Runs one frame per iteration and reports the mean frame cost as a share of the frame budget.
void RunFrames(benchmark::State& state, FrameLoop& loop) {
    double total = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        loop.RunFrame(FrameTime);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["budget%"] =
        state.iterations() ? total / double(state.iterations()) / FrameBudget * 100 : 0;
}

void BM_SubjectDeliveryTo10(benchmark::State& state) {
    rx::Subject<int> subject;
    std::vector<rx::Disposable> subs;
    int64_t sum = 0;
    for (int i = 0; i < 10; ++i)
        subs.push_back(subject.Subscribe([&sum](int v) { sum += v; }));
    int v = 0;
    for (auto _ : state)
        subject.OnNext(++v);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_SubjectDeliveryTo10);

void BM_Tweens1000PerFrame(benchmark::State& state) {
    Time time;
    FrameLoop loop(time);
    tween::TweenManager tweens(loop, time);
    std::vector<float> values(1000);
    for (size_t i = 0; i < values.size(); ++i)
        tweens
            .To([&values, i] { return values[i]; }, [&values, i](const float& v) { values[i] = v; }, 10.0f,
                0.5f + 0.001f * float(i))
            .SetLoops(-1, tween::LoopType::Yoyo);
    loop.RunFrame(FrameTime);
    RunFrames(state, loop);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_Tweens1000PerFrame);

void BM_Timers1000PerFrame(benchmark::State& state) {
    Time time;
    FrameLoop loop(time);
    rx::FrameScheduler scheduler(loop, time);
    std::vector<rx::Disposable> timers;
    int64_t fired = 0;
    // intervals from 0.1 s to 2 s: every frame advances all of them and fires a few
    for (int i = 0; i < 1000; ++i)
        timers.push_back(scheduler.Interval(0.1 + 0.0019 * i, [&fired] { ++fired; }));
    RunFrames(state, loop);
    benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_Timers1000PerFrame);

void BM_OneShotTimerChurn1000(benchmark::State& state) {
    // 1000 one-shot timers alive; each one that fires starts a new one, as tile lifts do
    Time time;
    FrameLoop loop(time);
    rx::FrameScheduler scheduler(loop, time);
    std::vector<rx::Disposable> timers(1000);
    std::function<void(int)> arm = [&](int i) {
        timers[size_t(i)] = scheduler.Timer(0.05 + 0.0005 * i, [&arm, i] { arm(i); });
    };
    for (int i = 0; i < 1000; ++i)
        arm(i);
    RunFrames(state, loop);
}
BENCHMARK(BM_OneShotTimerChurn1000);

async::Routine Pulse(int64_t& counter) {
    for (;;) {
        co_await async::Delay(50);
        ++counter;
        co_await async::NextFrame();
    }
}

void BM_Routines1000PerFrame(benchmark::State& state) {
    Time time;
    FrameLoop loop(time);
    async::RoutineScheduler routines(loop, time);
    async::RoutineOwner owner;
    int64_t counter = 0;
    for (int i = 0; i < 1000; ++i)
        routines.Start(Pulse(counter), &owner);
    RunFrames(state, loop);
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_Routines1000PerFrame);

} // namespace

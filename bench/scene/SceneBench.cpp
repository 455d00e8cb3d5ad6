// Per-frame cost of the scene: 10 000 objects, each with one component that moves its object in
// Update (a world-position write and read, so the transform caches are exercised), run through the
// whole frame loop. Compare with the 16.7 ms budget of a 60 fps frame.
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

using namespace engine;
using namespace engine::scene;

namespace {
struct Mover : Component {
    float phase = 0;
    void Update() override {
        Transform& t = GetTransform();
        Vec3 p = t.Position();
        phase += GetWorld().GetTime().DeltaTime();
        p.y = phase;
        t.SetPosition(p);
    }
};

struct Scene {
    Time time;
    FrameLoop loop{time};
    Random random{1};
    World world{loop, time, random};
    explicit Scene(int count, bool withChildren) {
        for (int i = 0; i < count; ++i) {
            auto& go = world.CreateObject("o");
            go.GetTransform().SetPosition({float(i % 100), 0, float(i / 100)});
            go.AddComponent<Mover>();
            if (withChildren) // a wheel-like child whose world pose is read each frame
                world.CreateObject("child", &go.GetTransform()).GetTransform().SetLocalPosition({0, 0, 1});
        }
        loop.RunFrame(1.0 / 60); // Awake/Start out of the way
    }
};

// Share of the 16.7 ms frame budget taken by one iteration, in percent (elapsed / (n * 0.167 ms)).
void SetBudgetShare(benchmark::State& state) {
    state.counters["budget_%"] =
        benchmark::Counter(double(state.iterations()) * 16.7e-3 / 100.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Frame10kObjects(benchmark::State& state) {
    Scene scene(int(state.range(0)), false);
    for (auto _ : state)
        scene.loop.RunFrame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    SetBudgetShare(state);
}
BENCHMARK(BM_Frame10kObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_Frame10kObjectsWithChildReads(benchmark::State& state) {
    Scene scene(int(state.range(0)), true);
    std::vector<Transform*> children;
    for (GameObject* root : scene.world.Roots())
        children.push_back(root->GetTransform().GetChild(0));
    float sum = 0;
    for (auto _ : state) {
        scene.loop.RunFrame(1.0 / 60);
        for (Transform* c : children)
            sum += c->Position().y;
    }
    benchmark::DoNotOptimize(sum);
    SetBudgetShare(state);
}
BENCHMARK(BM_Frame10kObjectsWithChildReads)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_CreateAndDestroy1000(benchmark::State& state) {
    Scene scene(0, false);
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            scene.world.CreateObject("o").AddComponent<Mover>();
        for (GameObject* root : std::vector<GameObject*>(scene.world.Roots()))
            scene.world.Destroy(*root);
        scene.loop.RunFrame(1.0 / 60);
    }
}
BENCHMARK(BM_CreateAndDestroy1000)->Unit(benchmark::kMicrosecond);
} // namespace

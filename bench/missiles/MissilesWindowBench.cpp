// Frame time of a stage in play in a 1280 x 720 window (SDL's offscreen driver without a display), vsync
// off: the bots-only stage 5-1 (five bots, seed 5) as `hexderby --benchmark` plays it, once as it is and
// once with 4 missiles in flight and two hit effects bursting in front of the game camera. The difference
// of the two is what the trails, flames, smoke and fire cost to draw. Runs alternate (plain, missiles,
// plain, ...) so a machine whose load drifts loads both alike.
//
// The missiles fly from a rack of 4 launch places at 4 targets circling twice as fast as a missile flies:
// they chase them in view for the whole measurement; one that gets close enough to go off after all is
// reloaded and fired again (the report says in how many timed frames all 4 were flying). A pair of hits is
// played every 1.5 s (the bursts last about that long), so two are always bursting. Flags: --frames=N frames
// timed per run (600), --runs=N pairs of runs (2), --quality=Q (medium, what auto picks on a software
// renderer; low, high), --screenshot=PATH a picture of the missile scene mid-run.
#include "app/FrameBenchmark.h"
#include "app/GameRunner.h"
#include "app/SelfPlay.h"
#include "bench/support/TempDir.h"
#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"
#include "game/CameraLogic/CameraContainer.h"
#include "game/Core/FxManager.h"
#include "game/Core/GameSettings.h"
#include "game/Infrastructure/Installers/GameStartup.h"
#include "game/Levels/LevelsController.h"
#include "game/Missiles/MissileLaunchPlace.h"
#include "game/Missiles/MissileLauncher.h"
#include "game/Missiles/MissileTemplates.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using engine::Vec3;

constexpr int Missiles = 4;
constexpr int SettleFrames = 90;        // after the release, before timing: the rack's missiles grow and fly
constexpr float OrbitRadius = 5.0f;     // of the targets, around a point in front of the camera
constexpr float TargetSpeed = 14.0f;    // units/s, twice the missiles' 7: they never catch up
constexpr double HitPairEvery = 1.5;    // s of game time
constexpr double GrowTime = 0.6;        // s: a loaded missile has grown to full size
constexpr float NoTimeout = 1e6f;       // the missiles' own timer never runs out during a run
constexpr float CameraDistance = 14.0f; // the scene's centre along the camera's view
constexpr float CentreSpeed = 3.0f;     // units/s: how fast the scene's centre follows the camera's view

struct Flags {
    int frames = 600;
    int runs = 2;
    std::string quality = "medium";
    std::string screenshot;
};

Flags Parse(int argc, char** argv) {
    Flags f;
    for (int i = 1; i < argc; ++i) { // other flags (the runner's --benchmark_* ones) are ignored
        if (std::strncmp(argv[i], "--frames=", 9) == 0)
            f.frames = std::max(10, std::atoi(argv[i] + 9));
        else if (std::strncmp(argv[i], "--runs=", 7) == 0)
            f.runs = std::max(1, std::atoi(argv[i] + 7));
        else if (std::strncmp(argv[i], "--quality=", 10) == 0)
            f.quality = argv[i] + 10;
        else if (std::strncmp(argv[i], "--screenshot=", 13) == 0)
            f.screenshot = argv[i] + 13;
    }
    return f;
}

using bench::TempDir;

using app::FrameBenchmark;

// The missiles' part of a run: the rack, the circling targets, the launcher and the hit pairs.
class MissileScene {
public:
    MissileScene(engine::runtime::Engine& engine, game::Infrastructure::GameStartup& startup)
        : _engine(engine), _world(engine.World()), _settings(startup.Settings()) {
        auto& scope = *startup.SceneScope();
        if (auto* holder = scope.TryResolve<game::CameraLogic::CameraContainer>())
            _camera = holder->Camera();
        _launcher = std::make_unique<game::Missiles::MissileLauncher>(
            scope.Resolve<game::Missiles::MissileSpawner>(), game::Missiles::MissileTemplates::MissileName,
            startup.Settings());
        _rack = &_world.CreateObject("BenchRack");
        std::vector<game::Missiles::MissileLaunchPlace*> places;
        for (int i = 0; i < Missiles; ++i) {
            auto& place = _world.CreateObject("BenchPlace", &_rack->GetTransform());
            place.GetTransform().SetLocalPosition({0.4f * float(i) - 0.6f, 0, 0});
            places.push_back(&place.AddComponent<game::Missiles::MissileLaunchPlace>());
            _targets.push_back(&_world.CreateObject("BenchTarget"));
        }
        Place(0, 0);
        _places = places;
    }

    // Before each frame: the rack and targets follow the camera; the loaded missiles leave once grown; a
    // pair of hits every HitPairEvery seconds.
    void Update() {
        double now = _engine.GetTime().TimeSinceStart();
        if (_start < 0)
            _start = _last = now;
        Place(now - _start, float(now - _last));
        _last = now;
        // a missile that went off after all (a camera turn can swing a target onto it) is replaced: the rack
        // reloads its free places and fires once the new ones have grown
        if (_launcher->InFlightCount() + _launcher->LoadedCount() < Missiles) {
            _launcher->LoadMissiles(_places, -1);
            _loadedAt = now;
        }
        if (_launcher->LoadedCount() > 0 && now - _loadedAt > GrowTime)
            for (auto* target : _targets) // at the settings' live velocity, as the player's car fires
                if (!_launcher->IsTargetHasMissile(*target))
                    _launcher->Launch(*target, _settings.MissileVelocity(), NoTimeout);
        if (now - _lastHits >= HitPairEvery) {
            if (auto* fx = game::Core::FxManager::Instance()) {
                fx->PlayMissileHit(_centre + Vec3(-2.5f, 0.5f, 0));
                fx->PlayMissileHit(_centre + Vec3(2.5f, 0.5f, 0));
            }
            _lastHits = now;
        }
    }
    int InFlight() const { return _launcher->InFlightCount(); }

private:
    // The centre trails the camera's view point at CentreSpeed at most (it starts there): a camera that
    // swings to another bot does not swing the targets onto their missiles.
    void Place(double t, float dt) {
        if (_camera) {
            const auto& eye = _camera->GetGameObject().GetTransform();
            Vec3 ahead = eye.Position() + eye.Forward() * CameraDistance;
            ahead = {ahead.x, std::max(ahead.y, 0.0f) + 1.0f, ahead.z};
            _centre = dt <= 0 ? ahead : engine::math::MoveTowards(_centre, ahead, CentreSpeed * dt);
        }
        _rack->GetTransform().SetPosition(_centre);
        float w = TargetSpeed / OrbitRadius;
        for (int i = 0; i < int(_targets.size()); ++i) {
            float a = float(t) * w + float(i) * 6.2831853f / float(_targets.size());
            _targets[size_t(i)]->GetTransform().SetPosition(
                _centre + Vec3(std::cos(a) * OrbitRadius, 1.0f, std::sin(a) * OrbitRadius));
        }
    }

    engine::runtime::Engine& _engine;
    engine::scene::World& _world;
    game::Core::GameSettings& _settings;
    engine::render::Camera* _camera = nullptr;
    std::unique_ptr<game::Missiles::MissileLauncher> _launcher;
    engine::scene::GameObject* _rack = nullptr;
    std::vector<game::Missiles::MissileLaunchPlace*> _places;
    std::vector<engine::scene::GameObject*> _targets;
    Vec3 _centre{0, 1, 0};
    double _start = -1, _last = 0, _lastHits = -1e9, _loadedAt = 0;
};

struct RunResult {
    std::vector<double> ms;
    int framesAllInFlight = 0;
    int drawCalls = 0;
};

RunResult Run(const Flags& f, bool missiles, bool screenshot) {
    RunResult result;
    TempDir store("hexderby-bench-missiles-window-");
    engine::runtime::EngineOptions o = engine::runtime::EngineOptions::HiddenWindow(1280, 720, 5, store.path);
    o.quality = f.quality;
    o.sound = false;
    engine::runtime::Engine engine(o);
    if (engine.IsHeadless())
        return result;
    std::ostringstream err;
    auto* startup = app::StartGame(engine, err, [](game::Core::GameSettings& s) { s.OverrideStart(5, 1); });
    if (!startup) {
        std::printf("the game did not start: %s\n", err.str().c_str());
        return result;
    }
    app::KeepBotsOnly(engine, *startup);
    std::ostringstream lines;
    app::SelfPlay play(engine, *startup, 0, lines);
    bool finished = false; // timing ends with the stage: the board after it is not the scene measured
    play.OnStage([&](const app::SelfPlay::StageResult&) { finished = true; });
    bool released = false;
    engine::rx::Disposable releasedSub;
    std::unique_ptr<MissileScene> scene;
    int afterRelease = 0;
    for (int guard = 0; guard < 20000 && int(result.ms.size()) < f.frames && !finished; ++guard) {
        if (releasedSub.IsDisposed() && !released)
            if (auto* scope = startup->SceneScope())
                if (auto* levels = scope->TryResolve<game::Levels::LevelsController>())
                    releasedSub = levels->LevelPreparationFinished().Subscribe(
                        [&](const game::Infrastructure::LevelData&) { released = true; });
        if (released && missiles && !scene)
            scene = std::make_unique<MissileScene>(engine, *startup);
        if (scene)
            scene->Update();
        if (screenshot && int(result.ms.size()) == f.frames / 2)
            engine.Renderer().RequestScreenshot(f.screenshot);
        auto begin = Clock::now();
        if (!engine.RunFrame())
            break;
        if (released && ++afterRelease > SettleFrames) {
            result.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
            result.drawCalls = std::max(result.drawCalls, engine.Renderer().LastStats().drawCalls);
            if (scene)
                result.framesAllInFlight += scene->InFlight() == Missiles ? 1 : 0;
        }
    }
    scene.reset();
    engine.App().RequestQuit();
    while (engine.RunFrame()) {
    }
    return result;
}

} // namespace

int main(int argc, char** argv) {
    Flags f = Parse(argc, argv);
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::log::Init();
    engine::log::SetMinLevel(engine::log::Level::Warning);
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf(
        "missiles, windowed 1280x720 (vsync off, quality %s, LP_NUM_THREADS=%s), stage 5-1 bots only, "
        "%d frames a run, %d runs each\n",
        f.quality.c_str(), threads ? threads : "unset: one per core", f.frames, f.runs);
    std::vector<double> plain, withMissiles;
    int allInFlight = 0, callsPlain = 0, callsMissiles = 0;
    for (int r = 0; r < f.runs; ++r) {
        RunResult a = Run(f, false, false);
        RunResult b = Run(f, true, !f.screenshot.empty() && r == 0);
        if (a.ms.empty() || b.ms.empty()) {
            std::printf("no window could be opened or the stage never started: skipped\n");
            return 0;
        }
        plain.insert(plain.end(), a.ms.begin(), a.ms.end());
        withMissiles.insert(withMissiles.end(), b.ms.begin(), b.ms.end());
        allInFlight += b.framesAllInFlight;
        callsPlain = std::max(callsPlain, a.drawCalls);
        callsMissiles = std::max(callsMissiles, b.drawCalls);
    }
    double pm = FrameBenchmark::Percentile(plain, 0.5), p99 = FrameBenchmark::Percentile(plain, 0.99);
    double mm = FrameBenchmark::Percentile(withMissiles, 0.5),
           m99 = FrameBenchmark::Percentile(withMissiles, 0.99);
    std::printf(
        "without missiles: %zu frames, median %6.2f ms  p99 %6.2f ms  (%3.0f %% / %3.0f %% of 16.7 ms)  "
        "draw calls up to %d\n",
        plain.size(), pm, p99, 100 * pm / 16.7, 100 * p99 / 16.7, callsPlain);
    std::printf(
        "with 4 missiles and 2 hits: %zu frames, median %6.2f ms  p99 %6.2f ms  (%3.0f %% / %3.0f %% of "
        "16.7 ms)  draw calls up to %d\n",
        withMissiles.size(), mm, m99, 100 * mm / 16.7, 100 * m99 / 16.7, callsMissiles);
    double share = 100.0 * double(allInFlight) / double(withMissiles.size());
    std::printf(
        "missiles' cost: median %+.2f ms, p99 %+.2f ms; all 4 in flight in %.0f %% of the timed frames\n",
        mm - pm, m99 - p99, share);
    return share >= 90 ? 0 : 1; // otherwise the scene measured is not the one asked for
}

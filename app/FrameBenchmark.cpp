/*
 * Measures frames from a hook that runs at the start of each one: the gap between two calls is the
 * cost of the earlier frame. Until the level's preparation finishes, the hook only keeps its clock
 * going and looks for the controller to subscribe to; after that it records time, draw calls,
 * layouts and quality level until the wanted count is reached. Report turns these records into
 * text and can be called at any point, even with nothing timed.
 */
#include "app/FrameBenchmark.h"

#include "engine/di/Scope.h"
#include "engine/render/GlBackend.h"
#include "engine/render/GraphicsQualityControl.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiSystem.h"
#include "game/Infrastructure/Installers/GameStartup.h"
#include "game/Levels/LevelsController.h"

#include <fmt/format.h>
#include <sys/resource.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/heap.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <utility>

namespace app {

namespace {

double PeakMiB() {
#ifdef __EMSCRIPTEN__
    // the page's memory only grows: its size now is its peak
    return double(emscripten_get_heap_size()) / (1024.0 * 1024.0);
#else
    // Zeroed first, so a failed getrusage reads as 0.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // KiB on Linux
#endif
}

} // namespace

FrameBenchmark::FrameBenchmark(engine::runtime::Engine& engine, game::Infrastructure::GameStartup& startup,
                               int frames, std::function<void()> done)
    : _engine(engine), _startup(startup), _frames(frames > 0 ? frames : DefaultFrames),
      _done(std::move(done)) {
    // first thing of a frame: the time since the previous frame began is that frame's whole cost
    _hook = engine.Loop().Add(
        engine::FramePhase::Input, [this] { OnFrameStart(); }, engine::FrameOrder::FrameClock,
        "benchmark clock");
}

void FrameBenchmark::OnFrameStart() {
    auto now = std::chrono::steady_clock::now();
    // _haveStart makes sure _last holds a real time. The size limit stops the records from growing
    // while the loop goes on, and so lets _done run just once.
    if (_released && _haveStart && int(_ms.size()) < _frames) {
        if (_ms.empty()) {
            auto* quality = _engine.Quality();
            const char* threads = std::getenv("LP_NUM_THREADS");
            _setup = fmt::format("{}x{}, quality {}, renderer {}, LP_NUM_THREADS={}",
                                 _engine.App().GetScreenSize().width, _engine.App().GetScreenSize().height,
                                 quality ? quality->Choice().Name() : "none",
                                 _engine.IsHeadless() ? "none" : engine::render::GlBackend::RendererName(),
                                 threads ? threads : "unset");
            _firstLayouts = _engine.Ui().CanvasLayouts();
        }
        _ms.push_back(std::chrono::duration<double, std::milli>(now - _last).count());
        // The new frame has not been drawn yet, so these stats belong to the frame just timed.
        _drawCalls.push_back(_engine.Renderer().LastStats().drawCalls);
        _layouts = _engine.Ui().CanvasLayouts() - _firstLayouts;
        std::string level = engine::render::NameOf(_engine.Renderer().Quality());
        // Only changes are kept: high, high, medium, high is reported as "high -> medium -> high".
        if (_levels.empty() || _levels.back() != level)
            _levels.push_back(level);
        // Comes after the records are updated, since _done may call Report, which must include
        // this frame.
        if (int(_ms.size()) == _frames && _done)
            _done();
    }
    // Kept up to date before the release too; otherwise the first timed frame would include the
    // loading.
    _last = now;
    _haveStart = true;
    // The scene scope or its controller may not exist yet, so this is tried again each frame until
    // a subscription is held.
    if (!_released && _releasedSub.IsDisposed())
        if (auto* scope = _startup.SceneScope())
            if (auto* levels = scope->TryResolve<game::Levels::LevelsController>())
                _releasedSub = levels->LevelPreparationFinished().Subscribe(
                    [this](const game::Infrastructure::LevelData&) { _released = true; });
}

double FrameBenchmark::Percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    // Adding 0.5 rounds to the nearest index: with 1200 values and p = 0.95, 1139.05 becomes index
    // 1139. The early return for an empty list keeps size() - 1 from wrapping.
    size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

void FrameBenchmark::Report(std::ostream& out) const {
    std::string levels;
    for (const std::string& l : _levels)
        levels += (levels.empty() ? "" : " -> ") + l;
    out << fmt::format("benchmark: {}\n", _setup.empty() ? std::string("nothing timed") : _setup);
    out << fmt::format("benchmark: quality level {}\n", levels.empty() ? "-" : levels);
    int over = int(std::count_if(_ms.begin(), _ms.end(), [](double ms) { return ms > BudgetMs; }));
    // Copied to doubles so that Percentile can serve for draw calls as well.
    std::vector<double> calls(_drawCalls.begin(), _drawCalls.end());
    out << fmt::format("benchmark: frames {}\n", _ms.size());
    out << fmt::format("benchmark: median {:.2f} ms, 95th {:.2f} ms, 99th {:.2f} ms, worst {:.2f} ms\n",
                       Percentile(_ms, 0.5), Percentile(_ms, 0.95), Percentile(_ms, 0.99),
                       _ms.empty() ? 0.0 : *std::max_element(_ms.begin(), _ms.end()));
    out << fmt::format("benchmark: frames over {:.1f} ms {}\n", BudgetMs, over);
    out << fmt::format("benchmark: draw calls {:.0f} per frame (median)\n", Percentile(calls, 0.5));
    out << fmt::format("benchmark: ui canvas layouts {} in {} frames\n", _layouts, _ms.size());
    out << fmt::format("benchmark: peak memory {:.1f} MiB\n", PeakMiB());
}

} // namespace app

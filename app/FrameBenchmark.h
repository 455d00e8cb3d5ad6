#pragma once
// hexderby --benchmark: times every frame of a stage in play (from the cars' release on) for a fixed
// number of frames, then reports: frames, median / 95th / 99th percentile / worst frame time, frames over
// the 16.7-ms budget of 60 fps, draw calls per frame, the UI's canvas layout passes, peak memory, the
// graphics quality.
// The frame time is the wall time from one frame's start to the next one's (the present included).
// When the last frame is timed it calls its `done` from inside that frame: the desktop run quits there and
// reports after the loop; in the page the loop never returns, so the report is printed right then.
#include "engine/core/FrameLoop.h"
#include "engine/rx/Disposable.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace engine::runtime {
class Engine;
}
namespace game::Infrastructure {
class GameStartup;
}

namespace app {

class FrameBenchmark {
public:
    static constexpr int DefaultFrames = 1200;
    static constexpr double BudgetMs = 1000.0 / 60.0;

    FrameBenchmark(engine::runtime::Engine& engine, game::Infrastructure::GameStartup& startup, int frames,
                   std::function<void()> done);
    ~FrameBenchmark() = default;
    FrameBenchmark(const FrameBenchmark&) = delete;
    FrameBenchmark& operator=(const FrameBenchmark&) = delete;

    int FramesTimed() const { return int(_ms.size()); }
    // The value at share `p` (0..1) of the sorted values, nearest rank; 0 for none.
    static double Percentile(std::vector<double> values, double p);
    // The report's lines ("benchmark: ..."), from what was timed so far.
    void Report(std::ostream& out) const;

private:
    void OnFrameStart();

    engine::runtime::Engine& _engine;
    game::Infrastructure::GameStartup& _startup;
    int _frames;
    std::function<void()> _done;
    bool _released = false;
    bool _haveStart = false;
    std::chrono::steady_clock::time_point _last;
    std::vector<double> _ms;
    std::vector<int> _drawCalls;
    int64_t _firstLayouts = 0, _layouts = 0; // canvas layout passes: at the first timed frame, since
    std::vector<std::string> _levels;        // quality level changes, in order
    std::string _setup;                      // size, quality choice, renderer: read while the engine runs
    engine::FrameHook _hook;
    engine::rx::Disposable _releasedSub;
};

} // namespace app

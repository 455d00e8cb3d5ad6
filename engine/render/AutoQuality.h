#pragma once
// The `auto` graphics quality's decisions, from frame times alone (no clock, no GL: tests feed it
// scripted sequences). Frames are judged in windows of a few seconds by their median, so single slow
// frames (a stage loading, a save) change nothing:
//   - a window whose median is over the budget steps one level down;
//   - windows in a row with a median under `roomShare` of the budget, for `roomSeconds`, step one up;
//   - the first window is not judged (it holds the start: the menu built, shaders compiled, the
//     stage set up), nor the window right after a change (the switch itself may cost a frame);
//   - a level it had to leave twice for being too slow is never gone back to (no back and forth).
#include "engine/render/GraphicsQuality.h"

#include <optional>
#include <vector>

namespace engine::render {

class AutoQuality {
public:
    struct Tuning {
        double budgetMs = 1000.0 / 60.0;
        double windowSeconds = 3.0;
        double roomShare = 0.6;
        double roomSeconds = 12.0;
    };

    explicit AutoQuality(QualityLevel start) : AutoQuality(start, Tuning{}) {}
    AutoQuality(QualityLevel start, Tuning tuning);

    // One frame's work in milliseconds; the new level when this frame changed it.
    std::optional<QualityLevel> AddFrame(double ms);
    QualityLevel Level() const { return _level; }
    // The median and the frame count of the last window judged (0 before the first), for the log.
    double LastMedian() const { return _lastMedian; }
    int LastFrames() const { return _lastFrames; }

private:
    std::optional<QualityLevel> Judge(double median);

    Tuning _tuning;
    QualityLevel _level;
    std::vector<double> _window;
    double _windowMs = 0;
    double _roomMs = 0; // time in a row spent in windows with room
    double _lastMedian = 0;
    int _lastFrames = 0;
    bool _settling = true;       // the first window and the one after a change are not judged
    int _tooSlow[3] = {0, 0, 0}; // by level: how often it was left for being too slow
};

} // namespace engine::render

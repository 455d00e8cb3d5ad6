/*
 * Collects frame times until their sum fills a window, reduces the window to its median and lets
 * Judge move the level by at most one step. `_roomMs` carries spare time across windows;
 * `_settling` discards the window after a change.
 */
#include "engine/render/AutoQuality.h"

#include <algorithm>

namespace engine::render {

AutoQuality::AutoQuality(QualityLevel start, Tuning tuning) : _tuning(tuning), _level(start) {}

std::optional<QualityLevel> AutoQuality::AddFrame(double ms) {
    // Written as a negation so that NaN is refused along with negative times.
    if (!(ms >= 0))
        return std::nullopt;
    _window.push_back(ms);
    _windowMs += ms;
    if (_windowMs < _tuning.windowSeconds * 1000.0)
        return std::nullopt;
    // Only the middle element needs its place, so no full sort; 180 frames give index 90, the
    // upper middle.
    std::nth_element(_window.begin(), _window.begin() + _window.size() / 2, _window.end());
    double median = _window[_window.size() / 2];
    double length = _windowMs;
    _lastMedian = median;
    _lastFrames = int(_window.size());
    _window.clear();
    _windowMs = 0;
    if (_settling) {
        _settling = false;
        return std::nullopt;
    }
    // With the default tuning, room means a median under 10 ms, and four such windows reach the 12
    // seconds.
    if (median < _tuning.budgetMs * _tuning.roomShare)
        _roomMs += length;
    else
        _roomMs = 0;
    return Judge(median);
}

std::optional<QualityLevel> AutoQuality::Judge(double median) {
    int level = int(_level);
    int next = level;
    if (median > _tuning.budgetMs && level > int(QualityLevel::Low)) {
        ++_tooSlow[level];
        next = level - 1;
    } else if (_roomMs >= _tuning.roomSeconds * 1000.0 && level < int(QualityLevel::High) &&
               _tooSlow[level + 1] < 2) {
        next = level + 1;
    }
    if (next == level)
        return std::nullopt;
    _level = QualityLevel(next);
    _roomMs = 0;
    _settling = true;
    return _level;
}

} // namespace engine::render

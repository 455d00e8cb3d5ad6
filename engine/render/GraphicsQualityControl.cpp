/*
 * Decides which quality level the renderer runs at and changes it while the game runs. The
 * constructor settles the choice, hooks both ends of the frame and applies the choice through
 * SetChoice. In auto, the end hook feeds each frame's work time to _auto and applies whatever
 * level it returns; with a fixed choice _auto is empty and the hook does nothing.
 */
#include "engine/render/GraphicsQualityControl.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

#include <fmt/format.h>

#include <string>

namespace engine::render {

// A sample cap below 1 is raised to 1, meaning no multisampling.
GraphicsQualityControl::GraphicsQualityControl(FrameLoop& loop, Renderer& renderer, Setup setup)
    : _loop(loop), _renderer(renderer), _store(std::move(setup.store)),
      _maxSamples(setup.maxSamples < 1 ? 1 : setup.maxSamples), _start(StartLevelFor(setup.glRenderer)) {
    std::optional<QualityChoice> choice;
    if (!setup.flag.empty())
        choice = ParseQualityChoice(setup.flag); // the flag was checked when the options were read
    // An unparsable flag also falls through to the stored choice.
    if (!choice) {
        choice = ParseQualityChoice(setup.stored);
        if (!choice && !setup.stored.empty())
            log::Warning("Graphics quality \"{0}\" in the preferences is not a level; using auto",
                         setup.stored);
    }
    _choice = choice.value_or(QualityChoice{});
    // the frame's work: from the first input hook to the end of the render phase (after the GPU finished)
    _startHook = _loop.Add(
        FramePhase::Input, [this] { _frameStart = std::chrono::steady_clock::now(); }, FrameOrder::FrameClock,
        "quality clock");
    _endHook = _loop.Add(
        FramePhase::Render,
        [this] {
            if (!_auto)
                return;
            double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _frameStart)
                    .count();
            if (auto level = _auto->AddFrame(ms)) {
                std::string why = fmt::format("auto: median {:.1f} ms over {} frames", _auto->LastMedian(),
                                              _auto->LastFrames());
                Apply(*level, why.c_str());
            }
        },
        FrameOrder::FrameWorkDone, "quality judge");
    // Passing the choice already held makes `changed` false, so auto begins at _start and nothing
    // is written to the store.
    SetChoice(_choice);
}

QualityLevel GraphicsQualityControl::Level() const {
    return _renderer.Quality();
}

void GraphicsQualityControl::SetChoice(QualityChoice choice) {
    // Names are compared because they cover both cases: "auto" against "high" is a change, "high"
    // against "high" is not.
    bool changed = choice.Name() != _choice.Name();
    _choice = choice;
    if (choice.fixed) {
        _auto.reset();
        Apply(*choice.fixed, "chosen");
    } else {
        // a fresh auto starts from the level in use, or from the driver's suggestion at the start
        _auto.emplace(changed ? _renderer.Quality() : _start);
        Apply(_auto->Level(), "auto");
    }
    if (changed && _store)
        _store(choice.Name());
}

// Leaves _choice and _auto alone, so a level switched by auto is never stored as the player's
// choice.
void GraphicsQualityControl::Apply(QualityLevel level, const char* why) {
    _renderer.SetQuality(level, _maxSamples);
    log::Info("Graphics quality: {0} ({1})", NameOf(level), why);
}

} // namespace engine::render

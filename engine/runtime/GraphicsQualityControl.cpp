/*
 * Settles the quality choice for the run and keeps the renderer at the matching level. The
 * constructor and later changes both go through SetChoice, which either fixes the level or creates
 * an automatic controller. While that controller exists, a pair of frame hooks times the work of
 * each frame and feeds it in, and a level it returns reaches the renderer through Apply.
 */
#include "engine/runtime/GraphicsQualityControl.h"

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Renderer.h"

namespace engine::runtime {

using render::QualityChoice;
using render::QualityLevel;

GraphicsQualityControl::GraphicsQualityControl(FrameLoop& loop, render::Renderer& renderer,
                                               platform::PreferenceStore* prefs, const std::string& flag,
                                               const std::string& glRenderer, int maxSamples)
    : _loop(loop), _renderer(renderer), _prefs(prefs), _maxSamples(maxSamples < 1 ? 1 : maxSamples),
      _start(render::StartLevelFor(glRenderer)) {
    // A flag that does not parse leaves this empty, so the stored preference still gets its turn.
    std::optional<QualityChoice> choice;
    if (!flag.empty())
        choice = render::ParseQualityChoice(flag); // the flag was checked when the options were read
    if (!choice && prefs) {
        std::string stored = prefs->GetString(PreferenceKey);
        choice = render::ParseQualityChoice(stored);
        if (!choice && !stored.empty())
            log::Warning("Graphics quality \"{0}\" in the preferences is not a level; using auto", stored);
    }
    _choice = choice.value_or(QualityChoice{});
    // the frame's work: from the first input hook to the end of the render phase (after the GPU finished)
    _startHook = _loop.Add(
        FramePhase::Input, [this] { _frameStart = std::chrono::steady_clock::now(); },
        FrameOrder::FrameClock);
    _endHook = _loop.Add(
        FramePhase::Render,
        [this] {
            if (!_auto)
                return;
            double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _frameStart)
                    .count();
            if (auto level = _auto->AddFrame(ms))
                Apply(*level, "auto");
        },
        FrameOrder::FrameWorkDone);
    // `_choice` already holds this value, so SetChoice sees no change: auto starts from `_start`,
    // and a choice given by the flag is not written to the preferences.
    SetChoice(_choice);
}

QualityLevel GraphicsQualityControl::Level() const {
    return _renderer.Quality();
}

void GraphicsQualityControl::SetChoice(QualityChoice choice) {
    // Compared before `_choice` is overwritten; the result decides both where auto starts and
    // whether the store is written.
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
    if (changed && _prefs)
        _prefs->SetString(PreferenceKey, choice.Name());
}

void GraphicsQualityControl::Apply(QualityLevel level, const char* why) {
    _renderer.SetQuality(level, _maxSamples);
    log::Info("Graphics quality: {0} ({1})", render::NameOf(level), why);
}

} // namespace engine::runtime

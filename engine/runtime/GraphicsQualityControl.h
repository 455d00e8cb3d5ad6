#pragma once
// The graphics quality of a windowed run: the choice (a fixed level or auto) comes from the run's flag,
// else from the preference store's "GraphicsQuality", else auto. Auto starts where the GL driver
// suggests and follows the work time of each frame (input to the end of the GPU work, not the wait for
// the display). A new choice (the pause panel) applies at once and is kept in the store.
#include "engine/core/FrameLoop.h"
#include "engine/render/AutoQuality.h"
#include "engine/render/GraphicsQuality.h"

#include <chrono>
#include <optional>
#include <string>

namespace engine::platform {
class PreferenceStore;
}
namespace engine::render {
class Renderer;
}

namespace engine::runtime {

class GraphicsQualityControl {
public:
    static constexpr const char* PreferenceKey = "GraphicsQuality";

    // `flag`: the run's --quality text ("" when not given); `maxSamples`: the run's multisampling cap.
    GraphicsQualityControl(FrameLoop& loop, render::Renderer& renderer, platform::PreferenceStore* prefs,
                           const std::string& flag, const std::string& glRenderer, int maxSamples);
    ~GraphicsQualityControl() = default;
    GraphicsQualityControl(const GraphicsQualityControl&) = delete;
    GraphicsQualityControl& operator=(const GraphicsQualityControl&) = delete;

    render::QualityChoice Choice() const { return _choice; }
    render::QualityLevel Level() const;
    void SetChoice(render::QualityChoice choice);

private:
    void Apply(render::QualityLevel level, const char* why);

    FrameLoop& _loop;
    render::Renderer& _renderer;
    platform::PreferenceStore* _prefs;
    int _maxSamples;
    render::QualityLevel _start;
    render::QualityChoice _choice;
    std::optional<render::AutoQuality> _auto;
    std::chrono::steady_clock::time_point _frameStart;
    FrameHook _startHook, _endHook;
};

} // namespace engine::runtime

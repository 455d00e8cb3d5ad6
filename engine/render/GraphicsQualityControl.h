#pragma once
// The graphics quality of a windowed run: the choice (a fixed level or auto) comes from the run's flag,
// else from the stored choice (the engine keeps it in the preference store as "GraphicsQuality"), else
// auto. Auto starts where the GL driver
// suggests and follows the work time of each frame (input to the end of the GPU work, not the wait for
// the display). A new choice (the pause panel) applies at once and is stored. Listed in the world's systems.
#include "engine/core/FrameLoop.h"
#include "engine/render/AutoQuality.h"
#include "engine/render/GraphicsQuality.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace engine::render {

class Renderer;

class GraphicsQualityControl {
public:
    static constexpr const char* PreferenceKey = "GraphicsQuality";

    struct Setup {
        std::string flag;                              // the run's --quality text ("" when not given)
        std::string stored;                            // the stored choice ("" when none)
        std::function<void(const std::string&)> store; // keeps a new choice (may be empty)
        std::string glRenderer;                        // GL_RENDERER, where auto starts
        int maxSamples = 4;                            // the run's multisampling cap
    };
    GraphicsQualityControl(FrameLoop& loop, Renderer& renderer, Setup setup);
    ~GraphicsQualityControl() = default;
    GraphicsQualityControl(const GraphicsQualityControl&) = delete;
    GraphicsQualityControl& operator=(const GraphicsQualityControl&) = delete;

    QualityChoice Choice() const { return _choice; }
    QualityLevel Level() const;
    void SetChoice(QualityChoice choice);

private:
    void Apply(QualityLevel level, const char* why);

    FrameLoop& _loop;
    Renderer& _renderer;
    std::function<void(const std::string&)> _store;
    int _maxSamples;
    QualityLevel _start;
    QualityChoice _choice;
    std::optional<AutoQuality> _auto;
    std::chrono::steady_clock::time_point _frameStart;
    FrameHook _startHook, _endHook;
};

} // namespace engine::render

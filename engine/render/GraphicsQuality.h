#pragma once
// How much drawing a frame may cost: three levels, and `auto`, which picks one from the GL driver at
// the start and then follows the frame times (AutoQuality). High is the game's full look; medium drops
// multisampling (the largest cost of a software renderer), emits fewer particles and compares one shadow
// texel per pixel instead of filtering 2 x 2 (harder shadow edges); low also halves the
// shadow map, draws the scene at 0.7 of the window's size and keeps only the water's two long wave
// trains, without shadows or the sun's glow on it. The UI is always drawn at the window's full size.
// Medium keeps the full size: on the software renderer the smaller scene's extra pass (the stretch
// before the UI) cost more than its pixels saved at 0.85.
#include <optional>
#include <string>
#include <string_view>

namespace engine::render {

enum class QualityLevel { Low, Medium, High };

struct QualityProfile {
    int samples = 4;            // multisampling of the frame (1 = none)
    int shadowMapSize = 1024;   // texels per side at most (the scene may ask for fewer)
    float renderScale = 1.0f;   // the 3D scene's share of the window's width and height
    bool detailedWater = true;  // four wave trains, shadows and the sun's glow on the water
    float particleShare = 1.0f; // share of the particles the effects ask for
    bool smoothShadows = true;  // shadow edges filtered over 2 x 2 texels, else one texel's compare
};

QualityProfile ProfileOf(QualityLevel level);
const char* NameOf(QualityLevel level);

// A player's or a flag's choice: a fixed level, or none for auto.
struct QualityChoice {
    std::optional<QualityLevel> fixed;
    bool IsAuto() const { return !fixed; }
    std::string Name() const { return fixed ? NameOf(*fixed) : "auto"; }
};
// "auto", "low", "medium", "high"; nothing for any other text.
std::optional<QualityChoice> ParseQualityChoice(std::string_view text);

// A software rasteriser on the CPU (the GL_RENDERER text names it: llvmpipe, softpipe, SwiftShader).
bool IsSoftwareRenderer(std::string_view glRenderer);
// Where auto starts: software renderers at medium, real GPUs at high.
QualityLevel StartLevelFor(std::string_view glRenderer);

} // namespace engine::render

#pragma once
// Scene-wide look: one directional light with shadows, hemisphere ambient, distance fog, a sky gradient
// and a water plane under the arena. Colours are display (sRGB) values as written in data; the lit
// shaders decode them to linear light before shading.
#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine::render {

struct RenderSettings {
    // direction the sunlight travels: from high up, front-left of a camera looking along +Z, so shadows fall
    // to the right and away, visible beside the objects
    Vec3 lightDirection = math::Normalize(Vec3(0.6f, -0.8f, 0.45f));
    Color lightColor{1.0f, 0.96f, 0.88f, 1};
    float lightIntensity = 0.95f;
    Color ambientSky{0.62f, 0.72f, 0.86f, 1};    // ambient from above
    Color ambientGround{0.42f, 0.40f, 0.38f, 1}; // ambient from below
    float ambientIntensity = 0.5f;

    bool shadows = true;
    int shadowMapSize = 1024; // texels per side; 2048 costs the software renderer ~10 ms more at 2500 tiles
    float shadowDistance = 60.0f; // world units around the camera's focus covered by the shadow map
    float shadowStrength = 0.8f;  // 1 = shadowed areas get ambient only

    Color fogColor{0.80f, 0.88f, 0.96f, 1};
    float fogStart = 40.0f; // world units from the camera
    float fogEnd = 220.0f;

    Color skyTop{0.33f, 0.56f, 0.88f, 1};
    Color skyHorizon{0.80f, 0.88f, 0.96f, 1};

    bool water = true;
    float waterHeight = -3.0f;
    Color waterColor{0.10f, 0.42f, 0.70f, 1};    // looking straight down
    Color waterFarColor{0.45f, 0.66f, 0.85f, 1}; // grazing angles
    float waterSize = 1200.0f;                   // side of the water square, centred under the camera
    // four wave trains, shadows and the sun's glow on the water; else the two long trains and the sky's
    // reflection only (the low graphics level turns it off)
    bool detailedWater = true;
    // shadow edges filtered over 2 x 2 texels of the shadow map; else one texel's compare, harder edges for
    // about a sixth of the frame on a two-thread software renderer (the lower graphics levels turn it off)
    bool smoothShadows = true;
};

} // namespace engine::render

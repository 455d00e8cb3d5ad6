#pragma once
// What the Renderer hands its backend each frame: plain data, already culled of disabled renderers and
// grouped into instancing batches, so that a backend only draws and the null backend has nothing to do.
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/UiDrawList.h"

#include <vector>

namespace engine::render {

struct InstanceData {
    Mat4 model{1.0f};
    Color color = Color::White(); // display colour: the material's colour or the renderer's own
};

// Every renderer sharing one mesh, one texture and the same shading flags draws in one call. Renderers
// whose world matrix mirrors (a negative determinant, e.g. a scale of (-1, 1, 1)) batch apart: mirroring
// turns the triangles' winding round, so their batch is drawn with the opposite front-face rule.
struct DrawBatch {
    const Mesh* mesh = nullptr;
    const CpuImage* texture = nullptr;
    bool lit = true;
    bool castShadows = true;
    bool receiveShadows = true;
    bool mirrored = false;
    std::vector<InstanceData> instances;
};

// Particles and trails: world-space triangles with display colours (drawn unlit, blended, no depth write).
// uv (0..1 across a billboard or a trail's width) lets the shader soften the edges.
struct EffectVertex {
    Vec3 position{0.0f};
    Vec2 uv{0.5f};
    Color color = Color::White();
};

struct CameraData {
    Mat4 view{1.0f};       // GL view (right-handed; Z flipped from our left-handed world)
    Mat4 projection{1.0f}; // GL clip
    Vec3 position{0.0f};
    Vec3 forward{0, 0, 1};
    Vec3 focus{0.0f}; // point the shadow map centres on
    float nearClip = 0.3f;
    float farClip = 1000.0f;
};

struct RenderFrame {
    int width = 0; // drawable pixels
    int height = 0;
    float time = 0; // seconds, animates the water
    CameraData camera;
    RenderSettings settings;
    std::vector<DrawBatch> batches;
    std::vector<EffectVertex> effects; // triangles, three vertices each
    const UiDrawList* ui = nullptr;
};

struct RenderStats {
    int drawCalls = 0; // every draw call of the frame, shadow pass included
    int shadowDrawCalls = 0;
    int batches = 0;
    int instances = 0;
    int64_t triangles = 0;
    int uiCommands = 0;
};

} // namespace engine::render

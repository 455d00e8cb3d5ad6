#pragma once
// The user interface's draw data: built on the CPU by engine/ui each frame, drawn by the renderer's
// backend on top of the 3D scene. Plain data, so that ui and render never include each other's classes.
//
// Coordinates are drawable pixels with the origin at the lower-left corner of the window.
// Each vertex carries a shape kind and its parameters; the fragment shader decides coverage:
//   Solid        colour * image sample (white when the command has no image); uv = image uv.
//   RoundedRect  uv = the fragment's position relative to the shape centre, in pixels;
//                params = (halfWidth, halfHeight, cornerRadius, borderWidth); borderWidth 0 = filled.
//                Coverage = clamp(0.5 - signedDistance, 0, 1) (one-pixel antialiasing).
//   Ring         uv = position relative to the centre, in pixels; params = (outerRadius, innerRadius, 0, 0);
//                innerRadius 0 draws a filled circle. Same antialiasing.
//   SdfText      uv = atlas uv; the atlas is a one-channel signed-distance image (stb_truetype's SDF,
//                "on edge" value params.x in 0..1, params.y = distance units per screen pixel);
//                params.z = outline width in pixels (0 = none), outline colour in `outline`.
#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine::render {

// An image kept in CPU memory; the backend uploads it on first use and again when `version` changes.
struct CpuImage {
    uint64_t id = 0;      // unique per image for the whole run
    uint32_t version = 0; // bump after changing pixels
    int width = 0;
    int height = 0;
    int channels = 4; // 1 (alpha / distance) or 4 (RGBA, 8 bits each)
    bool linearFilter = true;
    std::vector<uint8_t> pixels;
};

enum class UiShape : uint8_t { Solid = 0, RoundedRect = 1, Ring = 2, SdfText = 3 };

struct UiVertex {
    Vec2 pos{0.0f};
    Vec2 uv{0.0f};
    Color color;
    Vec4 params{0.0f};
    Color outline{0, 0, 0, 0};
    float shape = 0; // UiShape as float, for the vertex attribute
};

struct UiScissor {
    bool enabled = false;
    int x = 0, y = 0, width = 0, height = 0; // pixels, lower-left origin
};

struct UiDrawCommand {
    const CpuImage* image = nullptr; // nullptr: plain white
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    UiScissor scissor;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCommand> commands; // drawn in order, later on top

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

} // namespace engine::render

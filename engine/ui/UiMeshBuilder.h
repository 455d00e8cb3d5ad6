#pragma once
// Appends UI geometry to a draw list, starting a new command only when the image or the clip changes.
// Analytic shapes sample no image, so they join whatever command is open (a text's atlas included): a
// screen of shapes and labels in one font is one draw call.
#include "engine/render/UiDrawList.h"

namespace engine::ui {

class UiMeshBuilder {
public:
    explicit UiMeshBuilder(render::UiDrawList& list) : _list(list) {}

    // Image and clip of the geometry that follows (nullptr = plain white).
    void Use(const render::CpuImage* image, const render::UiScissor& scissor);
    // Clip of shape geometry that samples no image.
    void UseAnyImage(const render::UiScissor& scissor);
    uint32_t AddVertex(const render::UiVertex& v);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // A convex polygon as a fan from its first vertex.
    void AddFan(uint32_t first, uint32_t count);

    render::UiDrawList& List() { return _list; }

private:
    render::UiDrawCommand& Current();
    render::UiDrawList& _list;
    const render::CpuImage* _image = nullptr;
    render::UiScissor _scissor;
    bool _open = false;
    bool _imageFree = false; // the open command holds only shapes so far: any image will do
};

} // namespace engine::ui

#include "engine/ui/UiMeshBuilder.h"

namespace engine::ui {

namespace {
bool Same(const render::UiScissor& a, const render::UiScissor& b) {
    return a.enabled == b.enabled &&
           (!a.enabled || (a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height));
}
bool Invisible(const render::UiVertex& v) {
    return v.color.a <= 0.0f && v.outline.a <= 0.0f;
}
} // namespace

void UiMeshBuilder::Use(const render::CpuImage* image, const render::UiScissor& scissor) {
    if (_open && Same(scissor, _scissor) && (image == _image || _imageFree)) {
        if (_imageFree && !_list.commands.empty())
            _list.commands.back().image = image; // shapes drawn so far do not mind
        _image = image;
        _imageFree = false;
        return;
    }
    _image = image;
    _scissor = scissor;
    _imageFree = false;
    _open = false; // the command is created with the first triangle
}

void UiMeshBuilder::UseAnyImage(const render::UiScissor& scissor) {
    if (_open && Same(scissor, _scissor))
        return;
    _image = nullptr;
    _scissor = scissor;
    _imageFree = true;
    _open = false;
}

render::UiDrawCommand& UiMeshBuilder::Current() {
    if (!_open || _list.commands.empty()) {
        render::UiDrawCommand cmd;
        cmd.image = _image;
        cmd.firstIndex = uint32_t(_list.indices.size());
        cmd.scissor = _scissor;
        _list.commands.push_back(cmd);
        _open = true;
    }
    return _list.commands.back();
}

uint32_t UiMeshBuilder::AddVertex(const render::UiVertex& v) {
    _list.vertices.push_back(v);
    return uint32_t(_list.vertices.size() - 1);
}

void UiMeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    // A triangle whose corners are all fully transparent (fill and outline) covers nothing: the shader
    // discards every fragment of it. Leaving it out spares the software renderer a pass over its area,
    // which for a hidden full-screen fade or blocker is a whole screen of fragments per frame.
    if (Invisible(_list.vertices[a]) && Invisible(_list.vertices[b]) && Invisible(_list.vertices[c]))
        return;
    render::UiDrawCommand& cmd = Current();
    _list.indices.insert(_list.indices.end(), {a, b, c});
    cmd.indexCount += 3;
}

void UiMeshBuilder::AddFan(uint32_t first, uint32_t count) {
    for (uint32_t i = 1; i + 1 < count; ++i)
        AddTriangle(first, first + i, first + i + 1);
}

} // namespace engine::ui

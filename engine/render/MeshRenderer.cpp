/*
 * Lists the component with the world's Renderer while it is enabled, and answers that renderer's
 * questions about colour, bounds and visibility.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine::render {

MeshRenderer::~MeshRenderer() {
    if (_renderer)
        _renderer->Unregister(*this);
}

Color MeshRenderer::DrawColor() const {
    Color base = _material ? _material->color : Color::White();
    return _block.GetColor(PropertyBlock::ColorId(), base);
}

render::Bounds MeshRenderer::Bounds() const {
    const Mat4& m = GetTransform().LocalToWorldMatrix();
    // Column 3 of the matrix is the translation, so this is a zero-sized box at the object.
    if (!_mesh)
        return {Vec3(m[3]), Vec3(0.0f)};
    return _mesh->GetBounds().Transformed(m);
}

bool MeshRenderer::IsVisible() const {
    return _mesh && _material && IsActiveAndEnabled();
}

void MeshRenderer::OnEnable() {
    // In a world without a Renderer the component stays unlisted and OnDisable has nothing to
    // undo.
    if (Renderer* r = GetWorld().Systems().Get<Renderer>())
        r->Register(*this);
}

void MeshRenderer::OnDisable() {
    if (_renderer)
        _renderer->Unregister(*this);
}

} // namespace engine::render

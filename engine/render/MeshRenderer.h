#pragma once
// Draws a mesh with a material at its object's pose. The Renderer draws it while it is enabled in an
// active hierarchy; renderers sharing a mesh and material flags are drawn together with instancing.
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PropertyBlock.h"
#include "engine/scene/Component.h"

namespace engine::render {

class Renderer;

class MeshRenderer : public scene::Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material)
        : _mesh(std::move(mesh)), _material(std::move(material)) {}
    ~MeshRenderer() override;

    const MeshPtr& GetMesh() const { return _mesh; }
    void SetMesh(MeshPtr mesh) { _mesh = std::move(mesh); }
    const MaterialPtr& SharedMaterial() const { return _material; }
    void SetSharedMaterial(MaterialPtr material) { _material = std::move(material); }

    // Copies the block: later changes to the caller's block need another SetPropertyBlock.
    void SetPropertyBlock(const PropertyBlock& block) { _block = block; }
    void GetPropertyBlock(PropertyBlock& out) const { out = _block; }
    const PropertyBlock& GetPropertyBlock() const { return _block; }
    // The colour this renderer draws with: its block's "_Color", else the material's.
    Color DrawColor() const;

    bool CastShadows() const { return _castShadows; }
    void SetCastShadows(bool on) { _castShadows = on; }
    bool ReceiveShadows() const { return _receiveShadows; }
    void SetReceiveShadows(bool on) { _receiveShadows = on; }

    // World-space box around the mesh at the object's current pose (empty at the object's position
    // when there is no mesh).
    render::Bounds Bounds() const;
    // Drawn this frame: enabled, in an active hierarchy, with a mesh and a material.
    bool IsVisible() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Renderer;
    MeshPtr _mesh;
    MaterialPtr _material;
    PropertyBlock _block;
    bool _castShadows = true;
    bool _receiveShadows = true;
    Renderer* _renderer = nullptr; // set while listed there; the renderer outlives every scene
    size_t _renderSlot = 0;        // index in the renderer's list
};

} // namespace engine::render

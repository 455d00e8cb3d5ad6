#pragma once
// Base of everything the UI draws (Image, Text): a colour, whether it is a raycast target, and the
// geometry it adds to the frame's draw list. Drawn in hierarchy order: later siblings on top.
#include "engine/core/Color.h"
#include "engine/render/UiDrawList.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class Font;
class RectTransform;
class UiMeshBuilder;

struct GraphicContext {
    float alpha = 1;             // canvas groups' product
    render::UiScissor scissor;   // clip of the enclosing masks
    Font* defaultFont = nullptr; // for texts without a font of their own
};

class Graphic : public UiBehaviour {
public:
    Graphic() : UiBehaviour(Kind::Graphic) {}

    Color GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool v) { _raycastTarget = v; }
    // Multiplied into the colour (a button's pressed or disabled look); white by default.
    void SetTint(const Color& tint) { _tint = tint; }
    Color Tint() const { return _tint; }

    RectTransform* GetRectTransform() const;
    virtual void Populate(UiMeshBuilder& out, const GraphicContext& context) = 0;

protected:
    // Colour with tint and group alpha applied.
    Color FinalColor(const GraphicContext& context) const;

private:
    Color _color = Color::White();
    Color _tint = Color::White();
    bool _raycastTarget = true;
    mutable scene::Handle<RectTransform> _rect; // looked up again while missing
};

} // namespace engine::ui

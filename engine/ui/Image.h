#pragma once
// A rectangle drawn with a colour and either a sprite (an RGBA CpuImage) or a procedural shape that the
// UI shader draws analytically (crisp at any size): rounded rectangle (optionally only its border),
// circle, ring. Fill amount shows part of it: horizontal from the left, vertical from the bottom, radial
// clockwise from the top. The parts outside a fill are cut, not squeezed.
#include "engine/ui/FillGeometry.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine::ui {

enum class ImageShape { Rectangle, RoundedRectangle, Circle, Ring };

class Image : public Graphic {
public:
    void SetSprite(std::shared_ptr<render::CpuImage> sprite) { _sprite = std::move(sprite); }
    const std::shared_ptr<render::CpuImage>& Sprite() const { return _sprite; }
    // Keeps the sprite's aspect ratio inside the rectangle, centred.
    void SetPreserveAspect(bool v) { _preserveAspect = v; }

    void SetShape(ImageShape shape) { _shape = shape; }
    ImageShape Shape() const { return _shape; }
    void SetCornerRadius(float canvasUnits) { _cornerRadius = canvasUnits > 0 ? canvasUnits : 0; }
    float CornerRadius() const { return _cornerRadius; }
    // Rounded rectangle: 0 fills it, more draws only a border that wide. Ring: the ring's thickness.
    void SetBorderWidth(float canvasUnits) { _borderWidth = canvasUnits > 0 ? canvasUnits : 0; }
    float BorderWidth() const { return _borderWidth; }

    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillAmount(float amount);
    float FillAmount() const { return _fillAmount; }

    void Populate(UiMeshBuilder& out, const GraphicContext& context) override;

private:
    std::shared_ptr<render::CpuImage> _sprite;
    bool _preserveAspect = false;
    ImageShape _shape = ImageShape::Rectangle;
    float _cornerRadius = 0;
    float _borderWidth = 0;
    FillMethod _fillMethod = FillMethod::None;
    float _fillAmount = 1;
};

} // namespace engine::ui

/*
 * Looks up the rectangle on the graphic's own object and multiplies colour by tint; the group
 * alpha scales only the alpha channel.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::GetRectTransform() const {
    return GetGameObject().GetComponent<RectTransform>();
}

Color Graphic::FinalColor(const GraphicContext& context) const {
    return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a * context.alpha};
}

} // namespace engine::ui

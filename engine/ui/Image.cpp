/*
 * Turns an image into one convex fan of vertices for the frame's draw list. The rectangle is first
 * fitted to the sprite's aspect, then cut to the fill amount, and what is left is moved to world
 * space. Sprites carry texture coordinates, while shapes carry pixel offsets from their centre and
 * pixel sizes for the shader to draw from.
 */
#include "engine/ui/Image.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Image::SetFillAmount(float amount) {
    // NaN and infinity count as empty, since a clamp alone would not reliably stop NaN.
    _fillAmount = std::isfinite(amount) ? math::Clamp01(amount) : 0.0f;
}

void Image::Populate(UiMeshBuilder& out, const GraphicContext& context) {
    RectTransform* rt = GetRectTransform();
    if (!rt)
        return;
    Rect r = rt->GetRect();
    if (!(r.width > 0) || !(r.height > 0))
        return;
    const scene::Transform& t = GetTransform();
    Vec3 lossy = t.LossyScale();
    // Mirrored objects have negative scale, but sizes in pixels must be positive; zero is refused
    // below because the margin divides by it.
    Vec2 scale{std::fabs(lossy.x), std::fabs(lossy.y)};
    if (!(scale.x > 0) || !(scale.y > 0))
        return;

    // a plain rectangle without a sprite is drawn as a rounded rectangle of radius 0: no image to sample,
    // so it batches with every other shape and text
    bool shape = _shape != ImageShape::Rectangle || !_sprite;
    if (!shape && _sprite && _preserveAspect && _sprite->width > 0 && _sprite->height > 0) {
        float aspect = float(_sprite->width) / float(_sprite->height);
        // The side that is too long shrinks: a 2:1 sprite in a 100 x 100 rectangle becomes 100 x
        // 50.
        Vec2 size =
            r.width / r.height > aspect ? Vec2{r.height * aspect, r.height} : Vec2{r.width, r.width / aspect};
        r = {r.Center().x - size.x * 0.5f, r.Center().y - size.y * 0.5f, size.x, size.y};
    }
    // shapes get one pixel of room on each side for the shader's antialiased edge
    Rect drawn = r;
    if (shape)
        drawn = {r.x - 1 / scale.x, r.y - 1 / scale.y, r.width + 2 / scale.x, r.height + 2 / scale.y};
    std::vector<Vec2> poly = FillGeometry::Polygon(drawn, _fillMethod, _fillAmount);
    if (poly.size() < 3)
        return;

    render::UiVertex base;
    base.color = FinalColor(context);
    // Measured from r, not from the enlarged rectangle, so the antialiasing margin does not make
    // the shape itself bigger.
    float halfW = r.width * 0.5f * scale.x, halfH = r.height * 0.5f * scale.y;
    switch (_shape) {
    case ImageShape::Rectangle:
        base.shape = float(shape ? render::UiShape::RoundedRect : render::UiShape::Solid);
        base.params = shape ? Vec4{halfW, halfH, 0, 0} : Vec4{0.0f};
        break;
    case ImageShape::RoundedRectangle:
        base.shape = float(render::UiShape::RoundedRect);
        // A radius above half the shorter side is cut to it, which gives a pill shape.
        base.params = {halfW, halfH, std::min(_cornerRadius * scale.x, std::min(halfW, halfH)),
                       _borderWidth * scale.x};
        break;
    case ImageShape::Circle:
    case ImageShape::Ring: {
        float outer = std::min(halfW, halfH);
        float inner = _shape == ImageShape::Ring ? std::max(outer - _borderWidth * scale.x, 0.0f) : 0.0f;
        base.shape = float(render::UiShape::Ring);
        base.params = {outer, inner, 0, 0};
        break;
    }
    }

    if (shape)
        out.UseAnyImage(context.scissor);
    else
        out.Use(_sprite.get(), context.scissor);
    Vec2 centre = r.Center();
    uint32_t first = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2& p = poly[i];
        render::UiVertex v = base;
        Vec3 world = t.TransformPoint({p.x, p.y, 0});
        v.pos = {world.x, world.y};
        // Sprite v is flipped: the rectangle's y grows upwards, so its top edge gets v = 0.
        v.uv = shape ? (p - centre) * scale : Vec2{(p.x - r.x) / r.width, 1.0f - (p.y - r.y) / r.height};
        uint32_t index = out.AddVertex(v);
        if (i == 0)
            first = index;
    }
    // The fan is described by its first index and a count, so its vertices have to be added in one
    // unbroken run.
    out.AddFan(first, uint32_t(poly.size()));
}

} // namespace engine::ui

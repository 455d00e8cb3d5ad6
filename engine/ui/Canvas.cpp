/*
 * Sizes and places the root of a screen-space UI tree. The two setters store pixel values and
 * report a tree change only when something differs. Apply then turns the screen size into the
 * root's size, position and scale; size times scale gives the screen again.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float Canvas::ScaleFactorFor(float width, float height) {
    if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height))
        return 1.0f;
    // Halfway between the logarithms is the geometric mean of both ratios: 2160 x 1920 gives 1 and
    // 0, so the scale is 2^0.5 = 1.414.
    float logW = std::log2(width / ReferenceWidth), logH = std::log2(height / ReferenceHeight);
    return std::exp2(logW + (logH - logW) * 0.5f);
}

void Canvas::SetScreenSize(int width, int height) {
    if (width > 0 && height > 0 && (width != _width || height != _height)) {
        _width = width;
        _height = height;
        GetTransform().NoteTreeChanged();
    }
}

void Canvas::SetSafeArea(float left, float top, float right, float bottom) {
    float v[4] = {left, top, right, bottom};
    bool changed = false;
    for (int i = 0; i < 4; ++i) {
        float inset = std::isfinite(v[i]) ? std::max(v[i], 0.0f) : 0.0f;
        changed = changed || inset != _insets[i];
        _insets[i] = inset;
    }
    if (changed)
        GetTransform().NoteTreeChanged();
}

Rect Canvas::SafeAreaPixels() const {
    float w = float(_width), h = float(_height);
    // The right inset gets only what the left one leaves: at width 100, insets of 80 and 50 become
    // 80 and 20.
    float left = std::min(_insets[0], w), right = std::min(_insets[2], w - left);
    float bottom = std::min(_insets[3], h), top = std::min(_insets[1], h - bottom);
    return {left, bottom, w - left - right, h - bottom - top};
}

void Canvas::OnEnable() {
    if (UiSystem* ui = GetWorld().Systems().Get<UiSystem>())
        ui->Register(*this);
}

RectTransform* Canvas::GetRectTransform() const {
    return GetGameObject().GetComponent<RectTransform>();
}

void Canvas::Apply() {
    float s = ScaleFactor();
    if (RectTransform* rt = GetRectTransform()) {
        rt->_isCanvasRoot = true;
        rt->_pivot = {0.5f, 0.5f};
        rt->_canvasSize = {float(_width) / s, float(_height) / s};
    }
    scene::Transform& t = GetTransform();
    Vec3 position{float(_width) * 0.5f, float(_height) * 0.5f, 0};
    // Writes only what differs, so a repeated pass with the same screen size leaves the transform
    // alone.
    if (t.Position() != position)
        t.SetPosition(position);
    if (t.LocalScale() != Vec3{s, s, 1})
        t.SetLocalScale({s, s, 1});
    if (t.LocalRotation() != math::Identity())
        t.SetLocalRotation(math::Identity());
}

} // namespace engine::ui

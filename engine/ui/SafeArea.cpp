/*
 * Expresses the canvas's safe area as anchor fractions of the parent's world rectangle, so that
 * with zero offsets the element covers that area.
 */
#include "engine/ui/SafeArea.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void SafeArea::OnEnable() {
    GetTransform().NoteTreeChanged();
}
void SafeArea::OnDisable() {
    GetTransform().NoteTreeChanged();
}

void SafeArea::Apply(const Canvas& canvas) {
    RectTransform* rt = GetGameObject().GetComponent<RectTransform>();
    RectTransform* parent = rt ? rt->ParentRect() : nullptr;
    if (!parent)
        return;
    Rect area = canvas.SafeAreaPixels();
    Rect pr = parent->WorldRect(); // the parent is expected to be unrotated (the canvas or a full panel)
    if (pr.width <= 0 || pr.height <= 0)
        return;
    // For a parent from 0 to 1000 and an area from 50 to 950, the anchors on that axis become 0.05
    // and 0.95.
    rt->SetAnchors((area.Min() - pr.Min()) / pr.Size(), (area.Max() - pr.Min()) / pr.Size());
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
}

} // namespace engine::ui

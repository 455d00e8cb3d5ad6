/*
 * Converts anchors, pivot and anchored position into the local position of the object's Transform,
 * and back when something else moved that Transform. SyncFromTransform reads, WriteLocal writes,
 * and the xy last written tells an outside move from an own one. The anchor and pivot setters
 * therefore sync, change their field, then write. Sizes are computed on demand up the parent
 * chain, which ends at a canvas root with its own size.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"

#include <cmath>

namespace engine::ui {

namespace {
// Setters drop non-finite input whole: a NaN never equals itself, so SyncFromTransform would see
// an outside move on each call.
bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
} // namespace

// The cache counts only while the parent is the same and its handle still resolves. A missing
// RectTransform is looked up each time, so one added later is found.
RectTransform* RectTransform::ParentRect() const {
    scene::Transform* parent = GetTransform().Parent();
    if (parent && parent == _parentSeen)
        if (RectTransform* cached = _parentRect.Get())
            return cached;
    _parentSeen = parent;
    _parentRect = parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
    return _parentRect.Get();
}

Vec2 RectTransform::ParentSize() const {
    RectTransform* parent = ParentRect();
    return parent ? parent->GetRect().Size() : Vec2{0, 0};
}

Rect RectTransform::GetRect() const {
    // With a parent 400 wide, anchors 0.25 to 0.75 and sizeDelta 20, the width is 200 + 20 = 220;
    // pivot 0.5 then puts the left edge at -110.
    Vec2 size = _isCanvasRoot ? _canvasSize : ParentSize() * (_anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference() const {
    RectTransform* parent = ParentRect();
    if (!parent)
        return {0, 0};
    Rect pr = parent->GetRect();
    Vec2 at = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
    return pr.Min() + at * pr.Size();
}

void RectTransform::SyncFromTransform() const {
    if (_isCanvasRoot)
        return;
    Vec3 local = GetTransform().LocalPosition();
    Vec2 xy{local.x, local.y};
    // A changed parent size alone does not count as a move: the local xy still matches, so
    // anchoredPosition survives and the next WriteLocal shifts the element.
    if (!_hasWritten || xy != _writtenLocal) {
        // the Transform was moved directly (or never laid out): anchoredPosition follows it
        _anchoredPosition = xy - AnchorReference();
        _writtenLocal = xy;
        _hasWritten = true;
    }
}

Vec2 RectTransform::AnchoredPosition() const {
    SyncFromTransform();
    return _anchoredPosition;
}

void RectTransform::WriteLocal() {
    if (_isCanvasRoot)
        return;
    Vec2 xy = AnchorReference() + _anchoredPosition;
    Vec3 local = GetTransform().LocalPosition();
    if (local.x != xy.x || local.y != xy.y)
        GetTransform().SetLocalPosition({xy.x, xy.y, local.z});
    // Recorded even when the Transform already had this position; otherwise the next sync would
    // take it for an outside move and recompute anchoredPosition.
    _writtenLocal = xy;
    _hasWritten = true;
}

void RectTransform::ApplyAnchoredPosition() {
    SyncFromTransform();
    WriteLocal();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    if (!Finite(v))
        return;
    SyncFromTransform();
    _anchoredPosition = v;
    WriteLocal();
}

// Anchor, pivot and size changes keep anchoredPosition and move the local position to match.
void RectTransform::SetAnchorMin(Vec2 v) {
    SetAnchors(v, _anchorMax);
}
void RectTransform::SetAnchorMax(Vec2 v) {
    SetAnchors(_anchorMin, v);
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (!Finite(min) || !Finite(max))
        return;
    // Must run before the anchors change, since a pending direct move has to be measured from the
    // old anchor reference.
    SyncFromTransform();
    if (min != _anchorMin || max != _anchorMax)
        GetTransform().NoteTreeChanged();
    _anchorMin = min;
    _anchorMax = max;
    WriteLocal();
}
void RectTransform::SetPivot(Vec2 v) {
    if (!Finite(v))
        return;
    SyncFromTransform();
    if (v != _pivot)
        GetTransform().NoteTreeChanged();
    _pivot = v;
    WriteLocal();
}
void RectTransform::SetSizeDelta(Vec2 v) {
    if (!Finite(v) || v == _sizeDelta)
        return;
    // The own size plays no part in AnchorReference, so the local position needs no rewrite here;
    // only dependants need the new layout pass.
    _sizeDelta = v;
    GetTransform().NoteTreeChanged();
}
void RectTransform::SetSize(Vec2 size) {
    // In a parent 400 wide with anchors 0 to 1, asking for 300 stores -100. The result holds for
    // the parent's present size only; stretched anchors follow later changes.
    if (Finite(size))
        SetSizeDelta(size - ParentSize() * (_anchorMax - _anchorMin));
}
void RectTransform::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    SetSizeDelta({0, 0});
    SetAnchoredPosition({0, 0});
}

void RectTransform::OnEnable() {
    GetTransform().NoteTreeChanged();
}
void RectTransform::OnDisable() {
    GetTransform().NoteTreeChanged();
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    SyncFromTransform();
    Rect r = GetRect();
    const scene::Transform& t = GetTransform();
    return {t.TransformPoint({r.XMin(), r.YMin(), 0}), t.TransformPoint({r.XMin(), r.YMax(), 0}),
            t.TransformPoint({r.XMax(), r.YMax(), 0}), t.TransformPoint({r.XMax(), r.YMin(), 0})};
}

Rect RectTransform::WorldRect() const {
    auto c = WorldCorners();
    Vec2 lo{c[0].x, c[0].y}, hi = lo;
    for (const Vec3& p : c) {
        lo = glm::min(lo, Vec2{p.x, p.y});
        hi = glm::max(hi, Vec2{p.x, p.y});
    }
    return Rect::MinMax(lo, hi);
}

bool RectTransform::ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const {
    SyncFromTransform();
    Vec3 scale = GetTransform().LossyScale();
    Rect r = GetRect();
    bool degenerate = !std::isfinite(scale.x) || !std::isfinite(scale.y) || std::fabs(scale.x) < 1e-12f ||
                      std::fabs(scale.y) < 1e-12f || r.width == 0 || r.height == 0;
    if (degenerate || !Finite(screen))
        return false;
    // The screen point is used as a world point at z 0, and `local` is written only on success.
    Vec3 p = GetTransform().InverseTransformPoint({screen.x, screen.y, 0});
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
        return false;
    local = {p.x, p.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    return ScreenPointToLocalPoint(screen, local) && GetRect().Contains(local);
}

void RectTransform::SetSiblingIndex(int index) {
    GetTransform().SetSiblingIndex(index);
}
int RectTransform::GetSiblingIndex() const {
    return GetTransform().GetSiblingIndex();
}

} // namespace engine::ui

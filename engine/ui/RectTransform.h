#pragma once
// The rectangle of a UI element, laid out in its parent's rectangle. The object's Transform stays the
// truth for position, rotation and scale (so tweens and game code can move UI elements like any object);
// RectTransform keeps the anchors, pivot and size, and turns anchoredPosition into the local position.
//
//  - anchorMin/anchorMax are fractions of the parent rectangle; pivot is a fraction of the own rectangle.
//  - The anchor reference point is the parent's point at anchorMin + (anchorMax - anchorMin) * pivot;
//    anchoredPosition is the pivot's offset from it; sizeDelta is the size minus the anchors' span.
//  - Local values are canvas units; world positions on an overlay canvas are screen pixels.
//  - Writing the Transform's local or world position directly moves anchoredPosition with it.
#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiBehaviour.h"

#include <array>

namespace engine::ui {

class RectTransform : public UiBehaviour {
public:
    RectTransform() : UiBehaviour(Kind::RectTransform) {}

    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    Vec2 SizeDelta() const { return _sizeDelta; }
    Vec2 AnchoredPosition() const;
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    // Fills the parent: anchors 0..1, zero offsets.
    void Stretch();
    // Size in canvas units; SetSize keeps the anchors and changes sizeDelta.
    Vec2 Size() const { return GetRect().Size(); }
    void SetSize(Vec2 size);

    // The rectangle in local canvas units, relative to the pivot.
    Rect GetRect() const;
    // Corners in world space (screen pixels on an overlay canvas): lower-left, upper-left, upper-right,
    // lower-right.
    std::array<Vec3, 4> WorldCorners() const;
    // Axis-aligned bounds of the world corners.
    Rect WorldRect() const;
    // The screen point relative to the pivot in canvas units. False only for a degenerate rectangle
    // (zero or non-finite scale, or a zero size).
    bool ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screen) const;

    RectTransform* ParentRect() const;
    void SetSiblingIndex(int index);
    int GetSiblingIndex() const;

    // Writes the local position that anchoredPosition asks for (the UI system runs it in each layout pass
    // of the canvas).
    void ApplyAnchoredPosition();

    // A rectangle that appears, goes or changes its size, anchors or pivot moves its children and its
    // layout group's other children: the canvas is laid out again at the next pass. Moving it alone does
    // not (its children are placed relative to it).
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Canvas;
    Vec2 ParentSize() const;
    Vec2 AnchorReference() const; // in the parent's local space (relative to the parent's pivot)
    void SyncFromTransform() const;
    void WriteLocal();

    Vec2 _anchorMin{0.5f, 0.5f}, _anchorMax{0.5f, 0.5f}, _pivot{0.5f, 0.5f};
    Vec2 _sizeDelta{100, 100};
    mutable Vec2 _anchoredPosition{0, 0};
    mutable Vec2 _writtenLocal{0, 0}; // the local xy last written from anchoredPosition
    mutable bool _hasWritten = false;
    bool _isCanvasRoot = false; // the canvas sizes its own rectangle
    Vec2 _canvasSize{0, 0};
    // the parent's RectTransform, looked up again when the parent changes or it was not there; the
    // pointer is only compared with the live parent, never followed
    mutable const scene::Transform* _parentSeen = nullptr;
    mutable scene::Handle<RectTransform> _parentRect;
};

} // namespace engine::ui

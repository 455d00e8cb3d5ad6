#pragma once
// Base of the layout groups: places the active children of its object (in sibling order; inactive ones
// are skipped) inside its rectangle minus the padding, as a block aligned by childAlignment. The UI
// system lays the canvas out again when something in it changed (a child came, went or was resized, a
// setting of the group changed). Children are anchored to the group's upper-left corner; their pivots
// are kept. A child moved by hand stays where it was put until the next pass.
#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiBehaviour.h"

#include <vector>

namespace engine::ui {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public UiBehaviour {
public:
    LayoutGroup() : UiBehaviour(Kind::LayoutGroup) {}

    void SetPadding(const RectOffset& p) {
        _padding = p;
        Changed();
    }
    const RectOffset& Padding() const { return _padding; }
    void SetChildAlignment(TextAnchor a) {
        _childAlignment = a;
        Changed();
    }
    TextAnchor ChildAlignment() const { return _childAlignment; }

    virtual void SetLayout() = 0;

    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

protected:
    // A setting changed: the canvas is laid out again at the next pass.
    void Changed();
    std::vector<RectTransform*> ActiveChildren() const;
    // Places a child so that its upper-left corner is at (left, top) from the group's upper-left corner
    // (top counted downward) with the given size.
    static void Place(RectTransform& child, float left, float top, Vec2 size);
    Vec2 Alignment() const; // 0, 0.5, 1 for left/center/right and upper/middle/lower
    Vec2 InnerSize() const;

private:
    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
};

// Children in a row or a column with `spacing` between them. With childControlWidth / childControlHeight
// the group sizes the children: along the axis they share the space equally, across it they fill it;
// otherwise each keeps its own size.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    void SetSpacing(float s) {
        _spacing = s;
        Changed();
    }
    float Spacing() const { return _spacing; }
    void SetChildControlWidth(bool v) {
        _controlWidth = v;
        Changed();
    }
    void SetChildControlHeight(bool v) {
        _controlHeight = v;
        Changed();
    }

    void SetLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    bool _vertical;
    float _spacing = 0;
    bool _controlWidth = false, _controlHeight = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

} // namespace engine::ui

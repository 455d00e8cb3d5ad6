/*
 * Shared tools for layout groups, and the row or column layout built on them. A layout collects
 * the active children, measures the space inside the padding, works out sizes and offsets from the
 * upper-left corner, and hands each child to Place, which turns them into anchors, size and
 * position.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui {

void LayoutGroup::Changed() {
    GetTransform().NoteTreeChanged();
}

std::vector<RectTransform*> LayoutGroup::ActiveChildren() const {
    std::vector<RectTransform*> out;
    const scene::Transform& t = GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        scene::GameObject& child = t.GetChild(i)->GetGameObject();
        // Tests the child's own flag only, so an inactive parent does not empty the list.
        if (child.ActiveSelf())
            if (RectTransform* rt = child.GetComponent<RectTransform>())
                out.push_back(rt);
    }
    return out;
}

Vec2 LayoutGroup::Alignment() const {
    // the alignments go left to right, then top to bottom, three to a row
    const int a = int(_childAlignment), column = a % 3, row = a / 3;
    return {float(column) * 0.5f, float(row) * 0.5f};
}

Vec2 LayoutGroup::InnerSize() const {
    RectTransform* rt = GetGameObject().GetComponent<RectTransform>();
    Vec2 size = rt ? rt->Size() : Vec2{0, 0};
    // Padding larger than the rectangle gives 0, not a negative size.
    return {std::max(0.0f, size.x - _padding.left - _padding.right),
            std::max(0.0f, size.y - _padding.top - _padding.bottom)};
}

void LayoutGroup::Place(RectTransform& child, float left, float top, Vec2 size) {
    // Both anchors sit at the parent's upper-left corner, so positions count from there, with y
    // growing upwards.
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    Vec2 pivot = child.Pivot();
    // The anchored position is that of the pivot: left 10, top 20, size 100 x 40 and a centred
    // pivot give (60, -40).
    child.SetAnchoredPosition({left + size.x * pivot.x, -top - size.y * (1 - pivot.y)});
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    std::vector<RectTransform*> children = ActiveChildren();
    if (children.empty())
        return;
    Vec2 inner = InnerSize(), align = Alignment();
    int axis = _vertical ? 1 : 0, cross = 1 - axis;
    bool controlAlong = _vertical ? _controlHeight : _controlWidth;
    bool controlAcross = _vertical ? _controlWidth : _controlHeight;
    float n = float(children.size());
    // Gaps come off before dividing: 320 wide, three children and spacing 10 give 300 / 3 = 100
    // each.
    float share = std::max(0.0f, (inner[axis] - _spacing * (n - 1)) / n);

    std::vector<Vec2> sizes;
    // Sizes are gathered in a pass of their own because alignment needs the total before the first
    // child can be placed.
    float total = _spacing * (n - 1);
    for (RectTransform* c : children) {
        Vec2 s = c->Size();
        if (controlAlong)
            s[axis] = share;
        if (controlAcross)
            s[cross] = inner[cross];
        sizes.push_back(s);
        total += s[axis];
    }
    const RectOffset& pad = Padding();
    Vec2 origin{pad.left, pad.top};
    // When the children need more than the inner size this offset turns negative, so centred
    // content spills over equally at both ends.
    float along = origin[axis] + (inner[axis] - total) * align[axis];
    for (size_t i = 0; i < children.size(); ++i) {
        Vec2 s = sizes[i];
        float across = origin[cross] + (inner[cross] - s[cross]) * align[cross];
        Vec2 at;
        at[axis] = along;
        at[cross] = across;
        Place(*children[i], at.x, at.y, s);
        along += s[axis] + _spacing;
    }
}

} // namespace engine::ui

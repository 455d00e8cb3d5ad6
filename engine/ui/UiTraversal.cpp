/*
 * Flattens canvas trees into one list of graphics in drawing order, each with the group state and
 * clip in force for it. Drawing reads the list forwards and hit testing backwards, so both agree
 * on what is on top. Group and clip pass down the recursion by value, so a change in one branch
 * does not leak into its siblings.
 */
#include "engine/ui/UiTraversal.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui {

std::vector<Canvas*> UiTraversal::RootCanvases(const std::vector<Canvas*>& all) {
    std::vector<Canvas*> roots;
    for (Canvas* c : all) {
        // The search for an enclosing canvas starts at the parent so that a canvas does not find
        // itself.
        const scene::Transform* parent = c->GetTransform().Parent();
        if (!c->IsActiveAndEnabled() || (parent && parent->GetGameObject().GetComponentInParent<Canvas>()))
            continue; // a nested canvas is drawn as part of its parent's tree
        roots.push_back(c);
    }
    // Stable, so equal orders keep their input order: A, B, C with orders 1, 0, 1 become B, A, C.
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    return roots;
}

std::vector<UiItem> UiTraversal::Collect(const std::vector<Canvas*>& roots) {
    std::vector<UiItem> out;
    for (Canvas* c : roots)
        Visit(c->GetGameObject(), {}, false, {}, out);
    return out;
}

void UiTraversal::Visit(const scene::GameObject& object, CanvasGroup::State group, bool clipped, Rect clip,
                        std::vector<UiItem>& out) {
    if (!object.ActiveInHierarchy())
        return;
    // one pass over the object's UI components: groups and masks apply to its own graphics too
    size_t firstGraphic = out.size();
    for (UiBehaviour* b : object.GetComponents<UiBehaviour>()) {
        if (!b->Enabled())
            continue;
        switch (b->UiKind()) {
        case UiBehaviour::Kind::CanvasGroup:
            group = static_cast<CanvasGroup*>(b)->Combine(group);
            break;
        case UiBehaviour::Kind::RectMask:
            if (RectTransform* rt = object.GetComponent<RectTransform>()) {
                Rect r = rt->WorldRect();
                // Nested masks only narrow the clip: 0 to 100 inside 50 to 200 leaves 50 to 100.
                clip = clipped ? clip.Intersect(r) : r;
                clipped = true;
            }
            break;
        case UiBehaviour::Kind::Graphic:
            out.push_back({static_cast<Graphic*>(b), group, clipped, clip});
            break;
        default:
            break;
        }
    }
    // A group or mask may follow a graphic in component order, so the object's own entries are
    // rewritten with the final state.
    for (size_t i = firstGraphic; i < out.size(); ++i)
        out[i] = {out[i].graphic, group, clipped, clip};
    const scene::Transform& t = object.GetTransform();
    // Children follow their parent's graphics in the list and so draw over them.
    for (int i = 0; i < t.ChildCount(); ++i)
        Visit(t.GetChild(i)->GetGameObject(), group, clipped, clip, out);
}

} // namespace engine::ui

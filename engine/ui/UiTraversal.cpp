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
        const scene::Transform* parent = c->GetTransform().Parent();
        if (!c->IsActiveAndEnabled() || (parent && parent->GetGameObject().GetComponentInParent<Canvas>()))
            continue; // a nested canvas is drawn as part of its parent's tree
        roots.push_back(c);
    }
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
    for (CanvasGroup* g : object.GetComponents<CanvasGroup>())
        if (g->Enabled())
            group = g->Combine(group);
    if (RectMask* mask = object.GetComponent<RectMask>(); mask && mask->Enabled())
        if (RectTransform* rt = object.GetComponent<RectTransform>()) {
            Rect r = rt->WorldRect();
            clip = clipped ? clip.Intersect(r) : r;
            clipped = true;
        }
    for (Graphic* g : object.GetComponents<Graphic>())
        if (g->Enabled())
            out.push_back({g, group, clipped, clip});
    const scene::Transform& t = object.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i)
        Visit(t.GetChild(i)->GetGameObject(), group, clipped, clip, out);
}

} // namespace engine::ui

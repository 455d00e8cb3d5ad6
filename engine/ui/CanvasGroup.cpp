/*
 * Works out the effect of nested groups on an object: Resolve collects the enabled groups on the
 * way up, and Combine folds them from the top down.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

#include <cmath>
#include <vector>

namespace engine::ui {

void CanvasGroup::SetAlpha(float alpha) {
    _alpha = std::isfinite(alpha) ? math::Clamp01(alpha) : 1.0f;
}

CanvasGroup::State CanvasGroup::Combine(const State& parent) const {
    State base = _ignoreParentGroups ? State{} : parent;
    return {base.alpha * _alpha, base.interactable && _interactable, base.blocksRaycasts && _blocksRaycasts};
}

CanvasGroup::State CanvasGroup::Resolve(const scene::GameObject& object) {
    // collect the groups from the object up, then fold them from the top down
    std::vector<const CanvasGroup*> chain;
    for (const scene::Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->GetGameObject().GetComponents<CanvasGroup>())
            if (g->Enabled()) {
                chain.push_back(g);
                // The other groups on the same object are still collected; only the walk to the
                // parent ends.
                stop = stop || g->_ignoreParentGroups;
            }
        if (stop)
            break;
    }
    State s;
    // Alphas of 0.5 above and 0.5 below fold to 0.25, starting from 1.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        s = (*it)->Combine(s);
    return s;
}

} // namespace engine::ui

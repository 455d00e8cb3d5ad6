#pragma once
// Alpha and pointer flags for a whole subtree. Nested groups multiply their alpha; a non-interactable
// group anywhere above stops clicks of buttons; a group that does not block raycasts lets pointers through
// to what lies below; alpha never affects raycasts. A disabled CanvasGroup component has no effect.
#include "engine/ui/UiBehaviour.h"

namespace engine::scene {
class GameObject;
}

namespace engine::ui {

class CanvasGroup : public UiBehaviour {
public:
    CanvasGroup() : UiBehaviour(Kind::CanvasGroup) {}

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool v) { _interactable = v; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { _blocksRaycasts = v; }
    // Stops the walk up: groups above this one are ignored.
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool v) { _ignoreParentGroups = v; }

    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // The combined effect of the groups on `object` and its ancestors.
    static State Resolve(const scene::GameObject& object);
    // Folds this group into the state of its parent (used while walking down the hierarchy).
    State Combine(const State& parent) const;

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace engine::ui

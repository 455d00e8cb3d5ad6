/*
 * Keeps a pressed flag and turns it, together with the interactable state, into one of three tints
 * on the target graphic. The pointer and state handlers end in UpdateTint, and LateUpdate runs it
 * again to pick up changes in the groups above.
 */
#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void Button::Awake() {
    if (!_target)
        _target = GetGameObject().GetComponent<Graphic>();
    UpdateTint();
}

void Button::SetInteractable(bool v) {
    _interactable = v;
    if (!v)
        _pressed = false;
    UpdateTint();
}

bool Button::IsInteractable() const {
    return !IsDestroyed() && IsActiveAndEnabled() && _interactable &&
           CanvasGroup::Resolve(GetGameObject()).interactable;
}

void Button::SetTargetGraphic(Graphic* graphic) {
    _target = graphic;
    UpdateTint();
}

void Button::OnPointerDown(const PointerEventData&) {
    _pressed = IsInteractable();
    UpdateTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    _pressed = false;
    UpdateTint();
}

void Button::OnPointerClick(const PointerEventData&) {
    // Asked again here, since the button may have been switched off after the press.
    if (IsInteractable())
        _onClick.OnNext();
}

void Button::OnDisable() {
    _pressed = false;
    UpdateTint();
}

void Button::UpdateTint() {
    if (Graphic* g = _target.Get())
        g->SetTint(!IsInteractable() ? _colors.disabled : _pressed ? _colors.pressed : _colors.normal);
}

} // namespace engine::ui

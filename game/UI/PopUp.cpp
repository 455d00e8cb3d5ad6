/*
 * Shows and hides a pop-up by fading its CanvasGroup and holds the single action of its proceed
 * button. Input is switched at the start of a fade in either direction, so a pop-up on its way out
 * takes no more clicks. The fade and the click subscription are both ended in OnDestroy.
 */
#include "game/UI/PopUp.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "game/UI/DefaultReactiveButton.h"
#include "game/Utils/UiFades.h"

namespace game::UI {

void PopUp::Awake() {
    _canvasGroup = GetComponent<engine::ui::CanvasGroup>();
    if (auto* group = _canvasGroup.Get())
        group->SetAlpha(0);
    else
        engine::log::Error("PopUp {0} has no CanvasGroup on its object", GetGameObject().Name());
    DisableCanvasGroup();
}

void PopUp::OnDestroy() {
    _disposable.Dispose();
    _fade.Kill();
}

void PopUp::SetProceedButton(DefaultReactiveButton* button) {
    _procceedButton = button;
}

DefaultReactiveButton* PopUp::ProceedButton() const {
    return _procceedButton.Get();
}

void PopUp::EnableCanvasGroup() {
    if (auto* group = _canvasGroup.Get()) {
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
}

void PopUp::DisableCanvasGroup() {
    if (auto* group = _canvasGroup.Get()) {
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
}

void PopUp::EnableSmooth() {
    EnableCanvasGroup();
    FadeTo(1, {});
}

// Input stops at once; onHide waits for the end of the fade.
void PopUp::DisableSmooth(std::function<void()> onHide) {
    DisableCanvasGroup();
    FadeTo(0, std::move(onHide));
}

// Ends the running fade first, so two never pull at the same alpha. Without a group or a tween
// manager there is no fade, and onComplete runs before this returns.
void PopUp::FadeTo(float alpha, std::function<void()> onComplete) {
    _fade.Kill();
    auto* group = _canvasGroup.Get();
    auto* tweens = GetWorld().Systems().Get<engine::tween::TweenManager>();
    if (!group || !tweens) {
        if (group)
            group->SetAlpha(alpha);
        if (onComplete)
            onComplete();
        return;
    }
    _fade = game::Utils::FadeGroup(*tweens, *group, alpha, FadeSeconds);
    if (onComplete)
        _fade.OnComplete(std::move(onComplete));
}

// With no button set, the old action is still dropped and the new one is not kept.
void PopUp::OnSucceedButtonClicked(std::function<void()> action) {
    _disposable.Dispose(); // exactly one proceed action at a time
    if (auto* button = _procceedButton.Get())
        _disposable = button->Clicked().Subscribe(std::move(action));
}

// Goes through the button's own click subject, so its other subscribers are told as well.
void PopUp::SimulateSucceedButtonClick() {
    if (auto* button = _procceedButton.Get())
        button->Clicked().OnNext();
}

} // namespace game::UI

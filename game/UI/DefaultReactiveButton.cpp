/*
 * Passes clicks of an engine button on to the game's own stream and keeps the button's look in
 * step with its state. Awake finds the button and the canvas group and subscribes; a click then
 * runs through OnButtonClick to the sound and the subscribers. Enable and Disable set both parts,
 * and either may be missing.
 */
#include "game/UI/DefaultReactiveButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h" // Button.h reads its target graphic inline
#include "game/Sound/AudioPlayer.h"

namespace game::UI {

// Without an engine button there is no subscription, so Clicked never emits on a click.
void DefaultReactiveButton::Awake() {
    _button = GetComponent<engine::ui::Button>();
    _canvasGroup = GetComponent<engine::ui::CanvasGroup>();
    if (engine::ui::Button* button = _button.Get()) {
        // the dimmed look of a disabled button is its group's alpha alone, not the engine's grey tint too
        engine::ui::Button::ColorBlock colors;
        colors.disabled = engine::Color::White();
        button->SetColors(colors);
        _disposable = button->OnClick().Subscribe([this] { OnButtonClick(); });
    }
}

void DefaultReactiveButton::OnDestroy() {
    // The callback captured `this` and must not outlive it.
    _disposable.Dispose();
}

void DefaultReactiveButton::OnButtonClick() {
    PlayClickSound();
    _clicked.OnNext();
}

void DefaultReactiveButton::PlayClickSound() {
    if (auto* player = game::Sound::AudioPlayer::Instance())
        player->PlayClick();
}

void DefaultReactiveButton::Enable() {
    if (auto* button = _button.Get())
        button->SetInteractable(true);
    if (auto* group = _canvasGroup.Get())
        group->SetAlpha(1);
}

// Sets the alpha outright, so any other value the group had is lost, and Enable returns to 1, not
// to that value.
void DefaultReactiveButton::Disable() {
    if (auto* button = _button.Get())
        button->SetInteractable(false);
    if (auto* group = _canvasGroup.Get())
        group->SetAlpha(DisabledAlpha);
}

} // namespace game::UI

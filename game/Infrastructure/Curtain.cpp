/*
 * Drives the loading cover with two separate tweens, one for the bar and one for the fade. Init
 * must come first; until then the calls do nothing.
 */
#include "game/Infrastructure/Curtain.h"

#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace game::Infrastructure {

void Curtain::Init(engine::tween::TweenManager& tweens, engine::ui::CanvasGroup& canvasGroup,
                   engine::ui::Image& slider) {
    _tweens = &tweens;
    _canvasGroup = &canvasGroup;
    _slider = &slider;
}

void Curtain::SimulateSlider() {
    if (!_tweens || !_slider)
        return;
    // Ends an earlier run, so two tweens never write the same bar.
    _sliderTween.Kill();
    _slider->SetFillAmount(0);
    engine::ui::Image* slider = _slider;
    _sliderTween = _tweens->To([slider] { return slider->FillAmount(); },
                               [slider](const float& v) { slider->SetFillAmount(v); }, 1.0f, SliderSeconds);
}

void Curtain::Hide() {
    if (!_tweens || !_canvasGroup)
        return;
    engine::ui::CanvasGroup* group = _canvasGroup;
    // Input is released before the fade starts, so the half-transparent cover does not hold it
    // back.
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    _fadeTween.Kill();
    _fadeTween = _tweens->To([group] { return group->Alpha(); },
                             [group](const float& v) { group->SetAlpha(v); }, 0.0f, HideSeconds);
}

// Does not stop a running SimulateSlider tween, which will overwrite this value on its next step.
void Curtain::SetValue(float value) {
    if (_slider)
        _slider->SetFillAmount(value);
}

void Curtain::OnDestroy() {
    // the tweens write into this object's parts: they end with it
    _sliderTween.Kill();
    _fadeTween.Kill();
}

} // namespace game::Infrastructure

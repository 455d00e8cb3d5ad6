/*
 * Drives a countdown label from a stopwatch: StartCountdown writes the first number and fades the
 * label in, ticks rewrite the number, and the end of the count fades it out. The label comes from
 * SetText and the timer from Awake, and the steps that need a missing one are skipped. Both fades
 * share one tween, so the latest request wins.
 */
#include "game/UI/PreparationCooldownViewUI.h"

#include "engine/rx/FrameScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "game/Utils/UiFades.h"

#include <fmt/format.h>

namespace game::UI {

void PreparationCooldownViewUI::Awake() {
    if (auto* scheduler = GetWorld().Systems().Get<engine::rx::FrameScheduler>()) {
        _timer = std::make_unique<game::Core::IntStopwatch>(*scheduler, GetWorld().GetTime());
        _tickSubscription = _timer->Tick().Subscribe([this](int value) {
            if (auto* text = _countdownText.Get())
                text->SetText(fmt::format("{0}...", value));
        });
    }
    if (auto* group = _textGroup.Get())
        group->SetAlpha(0);
}

void PreparationCooldownViewUI::SetText(engine::ui::Text& countdownText) {
    _countdownText = countdownText;
    auto* group = countdownText.GetGameObject().GetComponent<engine::ui::CanvasGroup>();
    if (!group)
        group = &countdownText.GetGameObject().AddComponent<engine::ui::CanvasGroup>();
    // The label is display only, so pointer input passes through it to whatever lies beneath.
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    group->SetAlpha(0);
    _textGroup = group;
}

float PreparationCooldownViewUI::TextAlpha() const {
    auto* group = _textGroup.Get();
    return group ? group->Alpha() : 0;
}

// The tick subscription and the timer's end action capture `this`, so both are released before the
// component goes.
void PreparationCooldownViewUI::OnDestroy() {
    _tickSubscription.Dispose();
    if (_timer)
        _timer->Dispose();
    _fade.Kill();
}

void PreparationCooldownViewUI::StartCountdown(int seconds) {
    if (auto* group = _textGroup.Get())
        group->SetAlpha(0);
    if (auto* text = _countdownText.Get())
        text->SetText(fmt::format("{0}...", seconds));
    FadeText(1, FadeInSeconds);
    // Without a frame scheduler there is no timer: the label fades in and stays at the first
    // number.
    if (!_timer)
        return;
    _timer->Stop();
    _timer->StartDown(float(seconds), SpeedModifier, [this] { FadeText(0, FadeOutSeconds); });
}

void PreparationCooldownViewUI::FadeText(float alpha, float seconds) {
    // Ends a fade still under way, so that two tweens never drive the same alpha.
    _fade.Kill();
    auto* group = _textGroup.Get();
    auto* tweens = GetWorld().Systems().Get<engine::tween::TweenManager>();
    if (!group)
        return;
    if (!tweens) {
        group->SetAlpha(alpha);
        return;
    }
    _fade = game::Utils::FadeGroup(*tweens, *group, alpha, seconds);
}

} // namespace game::UI

/*
 * Swings a needle with an endless two-leg tween and turns its rotation into a multiplier. Each
 * frame Update passes the needle's measure through the sector table and writes the resulting
 * amount to the label. A stop click ends the swing, takes the multiplier from that same measure
 * and then offers the rewarded ad, whose callback runs the owner's action. SetParts and SetValues
 * belong before Setup, which reads the arrow and the button and shows the first amount at once.
 */
#include "game/UI/RewardRoulette.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/Integrations/AdsPlacements.h"
#include "game/Integrations/AdsService.h"
#include "game/UI/DefaultReactiveButton.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game::UI {

using game::Integrations::AdsPlacements::REWARDED_GET_ROULETTE;

void RewardRoulette::SetParts(const Parts& parts) {
    _rewardAmountText = parts.rewardAmountText;
    _arrow = parts.arrowTransform ? &parts.arrowTransform->GetGameObject() : nullptr;
    _stopRouletteButton = parts.stopRouletteButton;
    _canvasGroup = parts.canvasGroup;
}

engine::ui::CanvasGroup* RewardRoulette::CanvasGroup() const {
    return _canvasGroup.Get();
}
DefaultReactiveButton* RewardRoulette::StopButton() const {
    return _stopRouletteButton.Get();
}
engine::ui::Text* RewardRoulette::RewardAmountText() const {
    return _rewardAmountText.Get();
}

// Inverts the measure: 45 gives asin(45 / 114.59) = 0.4036 rad, and twice that in degrees is about
// 46.2. The clamp keeps the argument inside asin's domain.
float RewardRoulette::RotationForMeasure(float angle) {
    return 2 * 57.29578f * std::asin(std::clamp(angle / MeasureScale, -1.0f, 1.0f));
}

float RewardRoulette::NeedleAngleMeasure() const {
    auto* arrow = _arrow.Get();
    return arrow ? MeasureScale * arrow->GetTransform().Rotation().z : 0.0f;
}

void RewardRoulette::Setup(int score, std::function<void()> onRewardedWatched) {
    _score = score;
    _onRewardedWatched = std::move(onRewardedWatched);
    // Dropped before subscribing again, so a repeated Setup does not leave two handlers on one
    // click.
    _stopRouletteDisposable.Dispose();
    if (auto* button = _stopRouletteButton.Get()) {
        button->Enable(); // the previous board's stop switched it off
        _stopRouletteDisposable = button->Clicked().Subscribe([this] { OnStopClicked(); });
    }
    auto* arrow = _arrow.Get();
    auto* tweens = GetWorld().Systems().Get<engine::tween::TweenManager>();
    _sequence.Kill();
    if (!arrow || !tweens)
        return;
    // The start equals the end of the second leg, so the loop repeats without a jump.
    arrow->GetTransform().SetRotation(engine::math::Euler(0, 0, SwingAngle));
    engine::scene::Handle<engine::scene::GameObject> handle(*arrow);
    // The tween's callbacks hold a handle instead of a pointer, so an arrow destroyed in mid-swing
    // reads as identity and ignores writes.
    auto get = [handle] { return handle ? handle->GetTransform().Rotation() : engine::math::Identity(); };
    auto set = [handle](const engine::Quat& q) {
        if (handle)
            handle->GetTransform().SetRotation(q);
    };
    _sequence = tweens->Sequence();
    _sequence.Append(tweens->ToQuat(get, set, engine::math::Euler(0, 0, -SwingAngle), HalfSwingSeconds))
        .Append(tweens->ToQuat(get, set, engine::math::Euler(0, 0, SwingAngle), HalfSwingSeconds));
    _sequence.SetLoops(-1).SetEase(engine::tween::Ease::Linear).SetTarget([handle] {
        return handle.IsAlive();
    });
    _sequence.Play();
    _isArrowActive = true;
    ShowAmount();
}

void RewardRoulette::Update() {
    if (_isArrowActive)
        ShowAmount();
}

void RewardRoulette::ShowAmount() {
    // With entries 45 -> 2 and 15 -> 3, a needle at 30 degrees measures about 29.7 and takes 3, so
    // a score of 40 shows 120.
    if (auto* text = _rewardAmountText.Get())
        text->SetText(std::to_string(_valuesDictionary.GetClosestModifier(NeedleAngleMeasure()) * _score));
}

void RewardRoulette::StopPlaying() {
    _stopRouletteDisposable.Dispose();
    _isArrowActive = false;
    _sequence.Kill();
    if (auto* button = _stopRouletteButton.Get())
        button->Disable();
}

void RewardRoulette::OnStopClicked() {
    StopPlaying();
    // Read after the swing has ended, so it matches where the needle rests, and set before the ad,
    // so the owner's action can use Modifier().
    _modifier = _valuesDictionary.GetClosestModifier(NeedleAngleMeasure());
    auto* ads = game::Integrations::AdsService::Instance();
    if (!ads || !ads->IsRewardedReady(REWARDED_GET_ROULETTE))
        return; // the multiplier stays chosen; the board's continue goes on without it
    // The ad's callback may come after this component is destroyed, hence the handle.
    engine::scene::Handle<RewardRoulette> self(*this);
    ads->ShowAd(game::Integrations::AdShowType::Rewarded, REWARDED_GET_ROULETTE, [self] {
        RewardRoulette* roulette = self.Get();
        if (!roulette)
            return;
        if (roulette->_onRewardedWatched)
            roulette->_onRewardedWatched();
        roulette->RewardedWatched.OnNext();
        engine::log::Info("Rewarded watched");
    });
}

// Enabling the component again does not restore the click subscription; that takes another Setup.
void RewardRoulette::OnDisable() {
    _stopRouletteDisposable.Dispose();
}

void RewardRoulette::OnDestroy() {
    _stopRouletteDisposable.Dispose();
    _sequence.Kill();
}

} // namespace game::UI

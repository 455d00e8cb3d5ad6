#pragma once
// The swinging-needle gauge on the finish board. Setup(score, onRewardedWatched) starts the needle: from
// 75 degrees to -75 and back, 1 s each way, over and over; every frame the label shows score times the
// multiplier under the needle. The stop button freezes it: the multiplier under the needle becomes
// Modifier, and when a rewarded ad is ready it is shown; watched to the end, the owner's action runs,
// RewardedWatched is emitted and "Rewarded watched" logged. Only the first click after Setup counts.
//
// The needle's measure is 2 * 57.29578 * z of its world rotation: 114.59156 * sin(theta / 2) for a needle
// turned by theta about z, which the sector table's angles are compared with.
//
// StopPlaying (also run by the stop) ends the swing where it is and switches the stop button off; Setup
// switches it on again, so the next board's roulette takes its stop.
#include "engine/rx/Disposable.h"
#include "engine/rx/Subject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Sequence.h"
#include "game/UI/RouletteModifierValues.h"

#include <functional>

namespace engine::ui {
class CanvasGroup;
class Text;
} // namespace engine::ui

namespace game::UI {

class DefaultReactiveButton;

class RewardRoulette : public engine::scene::Component {
public:
    static constexpr float SwingAngle = 75;      // degrees either side of straight up
    static constexpr float HalfSwingSeconds = 1; // one way
    static constexpr float MeasureScale = 2 * 57.29578f;

    struct Parts {
        engine::ui::Text* rewardAmountText = nullptr;
        engine::scene::Transform* arrowTransform = nullptr;
        DefaultReactiveButton* stopRouletteButton = nullptr;
        engine::ui::CanvasGroup* canvasGroup = nullptr;
    };
    void SetParts(const Parts& parts);
    void SetValues(const RouletteModifierValuesDictionary& values) { _valuesDictionary = values; }
    const RouletteModifierValuesDictionary& Values() const { return _valuesDictionary; }

    void Setup(int score, std::function<void()> onRewardedWatched);
    void StopPlaying();

    int Modifier() const { return _modifier; }
    bool IsArrowActive() const { return _isArrowActive; }
    engine::rx::Subject<void> RewardedWatched;
    engine::ui::CanvasGroup* CanvasGroup() const;
    DefaultReactiveButton* StopButton() const;
    engine::ui::Text* RewardAmountText() const;
    // The needle's current angle measure.
    float NeedleAngleMeasure() const;
    // The needle rotation (degrees about z) at which the measure reaches `angle`: 2 * asin(angle / 114.59).
    static float RotationForMeasure(float angle);

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnStopClicked();
    void ShowAmount();

    engine::scene::Handle<engine::ui::Text> _rewardAmountText;
    engine::scene::Handle<engine::scene::GameObject> _arrow;
    engine::scene::Handle<DefaultReactiveButton> _stopRouletteButton;
    engine::scene::Handle<engine::ui::CanvasGroup> _canvasGroup;
    RouletteModifierValuesDictionary _valuesDictionary;
    engine::tween::Sequence _sequence;
    bool _isArrowActive = false;
    engine::rx::Disposable _stopRouletteDisposable;
    int _score = 0;
    std::function<void()> _onRewardedWatched;
    int _modifier = 0;
};

} // namespace game::UI

#pragma once
// The start countdown: "3...", "2...", "1...", then "0..." while it fades out. The stopwatch counts down
// at double speed, so a count from 3 takes 1.5 s of game time, the moment the cars are released. The
// label's alpha is the canvas group on its object, so its outline fades with it.
#include "engine/rx/Disposable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/Core/IntStopwatch.h"

#include <memory>

namespace game::UI {

class PreparationCooldownViewUI : public engine::scene::Component {
public:
    static constexpr float SpeedModifier = 2;
    static constexpr float FadeInSeconds = 0.3f;
    static constexpr float FadeOutSeconds = 0.1f;

    // The label; a canvas group on its object carries the label's alpha (added when missing).
    void SetText(engine::ui::Text& countdownText);
    engine::ui::Text* CountdownText() const { return _countdownText.Get(); }
    float TextAlpha() const;

    void StartCountdown(int seconds);

    void Awake() override;
    void OnDestroy() override;

private:
    void FadeText(float alpha, float seconds);

    engine::scene::Handle<engine::ui::Text> _countdownText;
    engine::scene::Handle<engine::ui::CanvasGroup> _textGroup;
    std::unique_ptr<game::Core::IntStopwatch> _timer;
    engine::rx::Disposable _tickSubscription;
    engine::tween::Tween _fade;
};

} // namespace game::UI

#pragma once
// The loading cover: a full-screen canvas group with a progress bar (an image in fill mode). It lives for
// the whole run (it outlives the scene load) and is shown only while the level scene first loads.
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine::tween {
class TweenManager;
}
namespace engine::ui {
class CanvasGroup;
class Image;
} // namespace engine::ui

namespace game::Infrastructure {

class Curtain : public engine::scene::Component {
public:
    static constexpr float SliderSeconds = 2.0f; // the bar fills in this time whatever the real progress
    static constexpr float HideSeconds = 0.5f;

    // canvasGroup and slider sit on the curtain's own objects, which live as long as it does
    void Init(engine::tween::TweenManager& tweens, engine::ui::CanvasGroup& canvasGroup,
              engine::ui::Image& slider);

    // Fill amount to 0, then tween it to 1 over 2 s.
    void SimulateSlider();
    // Fade the cover out over 0.5 s; stop blocking and catching input at once.
    void Hide();
    void SetValue(float value);

    void OnDestroy() override;

private:
    engine::tween::TweenManager* _tweens = nullptr; // an engine system
    // the curtain's own object and its child, destroyed with it
    engine::ui::CanvasGroup* _canvasGroup = nullptr;
    engine::ui::Image* _slider = nullptr;
    engine::tween::Tween _sliderTween;
    engine::tween::Tween _fadeTween;
};

} // namespace game::Infrastructure

#pragma once
// The tutorial: an overlay of slides shown once, before the first stage. ShowTutorial opens the overlay
// on the first slide; every press of the next button fades the current slide out and the next one in;
// the press on the last slide closes the overlay and emits TutorialFinished. With no slides at all,
// ShowTutorial closes the overlay and finishes at once. The slide index is never reset: the tutorial
// runs at most once per run of the game.
#include "engine/rx/Disposable.h"
#include "engine/rx/Subject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/UI/ITutorial.h"

#include <vector>

namespace game::UI {
class DefaultReactiveButton;
}

namespace game::TutorialLogic {

class TutorialService : public engine::scene::Component, public game::UI::ITutorial {
public:
    static constexpr float FadeSeconds = 0.5f;

    // The overlay, its slides in showing order and the next button (subscribed from now on).
    void Init(engine::ui::CanvasGroup& main, const std::vector<engine::ui::CanvasGroup*>& slides,
              game::UI::DefaultReactiveButton& nextButton);

    void ShowTutorial() override;
    void NextSlideButton();

    engine::rx::Subject<void>& TutorialFinished() override { return _tutorialFinished; }

    int CurrentSlideId() const { return _currentSlideId; }
    int SlideCount() const { return int(_slides.size()); }
    engine::ui::CanvasGroup* Main() const { return _main.Get(); }
    game::UI::DefaultReactiveButton* NextButton() const;
    // Open: interactable and blocking (the fade may still be running).
    bool IsOpen() const;

    void OnDestroy() override;

private:
    void Fade(engine::ui::CanvasGroup& group, float alpha);

    engine::scene::Handle<game::UI::DefaultReactiveButton> _nextButton;
    engine::scene::Handle<engine::ui::CanvasGroup> _main;
    std::vector<engine::scene::Handle<engine::ui::CanvasGroup>> _slides;
    int _currentSlideId = -1;
    engine::scene::Handle<engine::ui::CanvasGroup> _currentSlide;
    engine::rx::Subject<void> _tutorialFinished;
    engine::rx::Disposable _nextSubscription;
    struct GroupFade {
        engine::scene::Handle<engine::ui::CanvasGroup> group;
        engine::tween::Tween tween;
    };
    std::vector<GroupFade> _fades;
};

} // namespace game::TutorialLogic

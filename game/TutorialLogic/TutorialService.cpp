/*
 * Steps through a row of slides by fading canvas groups, and announces the end. Init stores
 * handles to the groups and subscribes NextSlideButton to the button; ShowTutorial uses that same
 * step to reach the first slide and then opens the overlay. All alpha changes go through Fade,
 * which keeps the running tweens in _fades so that OnDestroy can stop them.
 */
#include "game/TutorialLogic/TutorialService.h"

#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "game/UI/DefaultReactiveButton.h"
#include "game/Utils/UiFades.h"

namespace game::TutorialLogic {

void TutorialService::Init(engine::ui::CanvasGroup& main, const std::vector<engine::ui::CanvasGroup*>& slides,
                           game::UI::DefaultReactiveButton& nextButton) {
    _main = main;
    _slides.clear();
    for (engine::ui::CanvasGroup* slide : slides)
        _slides.emplace_back(slide);
    _nextButton = nextButton;
    _nextSubscription = nextButton.Clicked().Subscribe([this] { NextSlideButton(); });
}

// The subscription's callback holds `this`, so it must end before the component does.
void TutorialService::OnDestroy() {
    _nextSubscription.Dispose();
    for (auto& fade : _fades)
        fade.tween.Kill();
}

game::UI::DefaultReactiveButton* TutorialService::NextButton() const {
    return _nextButton.Get();
}

bool TutorialService::IsOpen() const {
    auto* main = _main.Get();
    return main && main->Interactable() && main->BlocksRaycasts();
}

// The index starts at -1, so the first step lands on slide 0. Without slides it reaches 0 >= 0,
// and the return keeps the overlay from opening again after the step has closed it.
void TutorialService::ShowTutorial() {
    NextSlideButton();
    if (_currentSlideId >= SlideCount())
        return; // no slides: already closed and finished
    if (auto* main = _main.Get()) {
        Fade(*main, 1);
        main->SetInteractable(true);
        main->SetBlocksRaycasts(true);
    }
}

void TutorialService::NextSlideButton() {
    if (auto* current = _currentSlide.Get())
        Fade(*current, 0);
    // With three slides, ShowTutorial gives 0, two presses give 1 and 2, and the third press gives
    // 3, which closes the overlay.
    ++_currentSlideId;
    if (_currentSlideId < SlideCount()) {
        _currentSlide = _slides[size_t(_currentSlideId)];
        if (auto* slide = _currentSlide.Get())
            Fade(*slide, 1);
        return;
    }
    if (auto* main = _main.Get()) {
        Fade(*main, 0);
        // Input is switched off at once, while the alpha still needs FadeSeconds to reach 0.
        main->SetInteractable(false);
        main->SetBlocksRaycasts(false);
    }
    _tutorialFinished.OnNext();
}

void TutorialService::Fade(engine::ui::CanvasGroup& group, float alpha) {
    auto* tweens = GetWorld().Systems().Get<engine::tween::TweenManager>();
    if (!tweens) {
        group.SetAlpha(alpha);
        return;
    }
    // one fade per group: a new one replaces the running one and starts from the alpha reached
    engine::scene::Handle<engine::ui::CanvasGroup> handle(group);
    // The same pass also drops fades that have ended by themselves, so the list does not grow with
    // every slide.
    std::erase_if(_fades, [&](GroupFade& f) {
        if (f.group == handle)
            f.tween.Kill();
        return !f.tween.IsActive();
    });
    _fades.push_back({handle, game::Utils::FadeGroup(*tweens, group, alpha, FadeSeconds)});
}

} // namespace game::TutorialLogic

#pragma once
// Base of every full-screen panel (main menu, shop, finish board, missile panel). The canvas group on the
// pop-up's own object makes it visible and clickable; it starts hidden (alpha 0, inert) the moment the
// component awakes and is shown only through Show(). One proceed button (start, continue, close) runs
// the single action its current owner registered.
//
// Fades take 1 s with the default ease. A fade requested while the other one still runs replaces it and
// starts from the alpha reached, so the last request always ends at its target.
#include "engine/rx/Disposable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

#include <functional>

namespace game::UI {

class DefaultReactiveButton;

class PopUp : public engine::scene::Component {
public:
    static constexpr float FadeSeconds = 1.0f;

    virtual void Show() = 0;
    virtual void Hide() = 0;

    void SetProceedButton(DefaultReactiveButton* button);
    DefaultReactiveButton* ProceedButton() const;
    engine::ui::CanvasGroup* GetCanvasGroup() const { return _canvasGroup.Get(); }

    void EnableCanvasGroup();
    void DisableCanvasGroup();
    void EnableSmooth();
    void DisableSmooth(std::function<void()> onHide = {});

    // `action` becomes the proceed button's one action (the previous one is dropped).
    void OnSucceedButtonClicked(std::function<void()> action);
    // Emits on the proceed button's Clicked as a click would, without the click sound.
    void SimulateSucceedButtonClick();

    void Awake() override;
    void OnDestroy() override;

private:
    void FadeTo(float alpha, std::function<void()> onComplete);

    engine::scene::Handle<engine::ui::CanvasGroup> _canvasGroup;
    engine::scene::Handle<DefaultReactiveButton> _procceedButton;
    engine::rx::Disposable _disposable;
    engine::tween::Tween _fade;
};

} // namespace game::UI

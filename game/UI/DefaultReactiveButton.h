#pragma once
// The game's button: turns the engine button on the same object into the Clicked stream, playing the
// click sound first. Disabled, it stays visible at alpha 0.6 (its canvas group) and ignores taps.
// The engine button and the canvas group are looked up on the same object when the component awakes.
#include "engine/rx/Disposable.h"
#include "engine/rx/Subject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h" // Button.h reads its target graphic inline

namespace game::UI {

class DefaultReactiveButton : public engine::scene::Component {
public:
    static constexpr float DisabledAlpha = 0.6f;

    engine::rx::Subject<void>& Clicked() { return _clicked; }

    virtual void PlayClickSound();
    virtual void Enable();
    virtual void Disable();

    engine::ui::Button* GetButton() const { return _button.Get(); }
    engine::ui::CanvasGroup* GetCanvasGroup() const { return _canvasGroup.Get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnButtonClick();

    engine::scene::Handle<engine::ui::Button> _button;
    engine::scene::Handle<engine::ui::CanvasGroup> _canvasGroup;
    engine::rx::Disposable _disposable;
    engine::rx::Subject<void> _clicked;
};

} // namespace game::UI

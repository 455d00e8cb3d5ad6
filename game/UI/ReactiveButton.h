#pragma once
// A button whose click carries a sender and a value (a shop entry reporting itself and what it sells).
// Subclasses say what Sender and Value are; each click builds the context from their current answers,
// plays the click sound (a subclass may play its own) and emits it on Clicked.
#include "engine/rx/Disposable.h"
#include "engine/rx/Subject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h" // Button.h reads its target graphic inline
#include "engine/ui/Image.h"
#include "game/Sound/AudioPlayer.h"
#include "game/UI/EventContext.h"

namespace game::UI {

template <class TSender, class TValue>
class ReactiveButton : public engine::scene::Component {
public:
    using Context = EventContext<TSender, TValue>;

    engine::rx::Subject<Context>& Clicked() { return _clicked; }

    virtual TValue Value() const = 0;
    virtual TSender Sender() const = 0;

    engine::ui::Image* GetImage() const { return _image.Get(); }
    engine::ui::Button* GetButton() const { return _button.Get(); }

    void Awake() override {
        Reset();
        SetUp();
    }
    void OnDestroy() override { _disposable.Dispose(); }

protected:
    // The image and the engine button are the ones on the same object.
    virtual void Reset() {
        _image = GetComponent<engine::ui::Image>();
        _button = GetComponent<engine::ui::Button>();
    }
    // Subscribes to the engine button's clicks for the life of the component.
    virtual void SetUp() {
        if (auto* button = _button.Get())
            _disposable = button->OnClick().Subscribe([this] { OnButtonClick(); });
    }
    virtual void PlayClickSound() {
        if (auto* player = game::Sound::AudioPlayer::Instance())
            player->PlayClick();
    }

private:
    void OnButtonClick() {
        Context context(Sender(), Value());
        PlayClickSound();
        _clicked.OnNext(context);
    }

    engine::scene::Handle<engine::ui::Image> _image;
    engine::scene::Handle<engine::ui::Button> _button;
    engine::rx::Disposable _disposable;
    engine::rx::Subject<Context> _clicked;
};

} // namespace game::UI

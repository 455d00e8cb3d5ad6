#pragma once
// A game button with an on and an off picture. A click does not switch it by itself: the subclass decides
// what a click means and calls Handle.
#include "game/UI/DefaultReactiveButton.h"
#include "game/UI/OnOffImages.h"

namespace game::UI {

class SwitcherDefaultReactiveButton : public DefaultReactiveButton {
public:
    void SetImages(engine::ui::Image* whenOn, engine::ui::Image* whenOff) { _images.Set(whenOn, whenOff); }

    bool IsOn() const { return _images.IsOn(); }
    virtual void Handle(bool isOn) { _images.Show(isOn); }

private:
    OnOffImages _images;
};

} // namespace game::UI

#pragma once
// An on/off picture pair that is not a button (a status light): Handle shows one picture or the other.
#include "engine/scene/Component.h"
#include "game/UI/OnOffImages.h"

namespace game::UI {

class ObjectsSwitcher : public engine::scene::Component {
public:
    void SetImages(engine::ui::Image* whenOn, engine::ui::Image* whenOff) { _images.Set(whenOn, whenOff); }

    bool IsOn() const { return _images.IsOn(); }
    virtual void Handle(bool isOn) { _images.Show(isOn); }

private:
    OnOffImages _images;
};

} // namespace game::UI

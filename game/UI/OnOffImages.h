#pragma once
// The two pictures of an on/off control: the "on" picture's object is active exactly when the control is
// on, the "off" picture's exactly when it is off. It remembers the state it last showed. Shared by the
// switcher button and the plain switcher.
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"

namespace game::UI {

class OnOffImages {
public:
    void Set(engine::ui::Image* whenOn, engine::ui::Image* whenOff) {
        _whenOnImage = whenOn;
        _whenOffImage = whenOff;
    }
    void Show(bool isOn) {
        _isOn = isOn;
        if (auto* on = _whenOnImage.Get())
            on->GetGameObject().SetActive(isOn);
        if (auto* off = _whenOffImage.Get())
            off->GetGameObject().SetActive(!isOn);
    }
    bool IsOn() const { return _isOn; }
    engine::ui::Image* WhenOn() const { return _whenOnImage.Get(); }
    engine::ui::Image* WhenOff() const { return _whenOffImage.Get(); }

private:
    engine::scene::Handle<engine::ui::Image> _whenOnImage;
    engine::scene::Handle<engine::ui::Image> _whenOffImage;
    bool _isOn = false;
};

} // namespace game::UI

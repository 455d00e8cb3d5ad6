#pragma once
// The main menu's missile button: opens the missile panel, and shows the free loads left as a number on a
// badge, which is shown only while the number is above 0 (its own label names the button).
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"
#include "game/UI/DefaultTextReactiveButton.h"

namespace game::UI {

class MissileBoosterDefaultReactiveButton : public DefaultTextReactiveButton {
public:
    // scene data: the number's label and the badge behind it
    void SetParts(engine::ui::Text* freeMissilesText, engine::scene::GameObject* circle) {
        _freeMissilesText = freeMissilesText;
        _circleTransform = circle;
    }
    void SetAvailableMissiles(int amount);

    engine::ui::Text* FreeMissilesText() const { return _freeMissilesText.Get(); }
    engine::scene::GameObject* Badge() const { return _circleTransform.Get(); }

private:
    engine::scene::Handle<engine::ui::Text> _freeMissilesText;
    engine::scene::Handle<engine::scene::GameObject> _circleTransform;
};

} // namespace game::UI

#pragma once
// The missile panel's get button: "GET FREE" while free loads are left, else "GET" with a video icon
// (the load costs a rewarded ad). The label keeps its height; its width fits the text.
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/UI/DefaultTextReactiveButton.h"

namespace game::UI {

class MissileGetRewardButton : public DefaultTextReactiveButton {
public:
    static constexpr float FreeLabelWidth = 391;
    static constexpr float AdLabelWidth = 230;

    void SetVideoIcon(engine::scene::GameObject* icon) { _videoIcon = icon; }
    engine::scene::GameObject* VideoIcon() const { return _videoIcon.Get(); }

    void SetState(bool isFree);

private:
    engine::scene::Handle<engine::scene::GameObject> _videoIcon;
};

} // namespace game::UI

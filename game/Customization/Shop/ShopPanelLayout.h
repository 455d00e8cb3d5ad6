#pragma once
// Places the shop's panel for the screen's shape: in portrait along the bottom under the car on display;
// in landscape at the right edge, a little smaller, so the car (in the middle of the shop's camera view)
// stays in sight beside it. Re-checked every late update; it moves the panel only when the shape flips.
#include "engine/scene/Component.h"

namespace game::Customization {

class ShopPanelLayout : public engine::scene::Component {
public:
    static constexpr float LandscapeScale = 0.78f;

    void LateUpdate() override;
    bool IsLandscape() const { return _landscape == 1; }

private:
    int _landscape = -1; // unknown until the first layout
};

} // namespace game::Customization

#pragma once
// Builds the shop's screen under the pop-ups' screens root: the bodies and wheels tabs, a window of card
// pages (clipped to its row: pages stand 700 apart, so the neighbours never show), the page arrows and
// counter, and the buy, watch and close buttons, in the lower part of the screen below the car on display.
namespace engine::scene {
class Transform;
class World;
} // namespace engine::scene

namespace game::Customization {

class ShopPopUp;

class ShopBuilder {
public:
    static constexpr int PagesPerTab = 4; // enough for 24 items a tab

    static ShopPopUp& Build(engine::scene::World& world, engine::scene::Transform& screensRoot);
};

} // namespace game::Customization

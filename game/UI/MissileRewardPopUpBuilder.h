#pragma once
// Builds the missile panel (MissileRewardPopUp) under the pop-ups' safe area: a dim layer, a card with the
// title, a drawn rocket, a line saying what a load gives, the get button (its video icon shown when the
// load costs an ad) and a close button, which is the panel's proceed button.
namespace engine::scene {
class Transform;
class World;
} // namespace engine::scene

namespace game::UI {

class MissileRewardPopUp;

class MissileRewardPopUpBuilder {
public:
    static MissileRewardPopUp& Build(engine::scene::World& world, engine::scene::Transform& safeArea);
};

} // namespace game::UI

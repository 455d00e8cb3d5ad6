#pragma once
// The score area's on-screen parts outside the finish board, built under the pop-ups' safe area: the
// money counter (a coin and the balance, under the stage panel on the left) and the bots' name-label
// panel (a column in the top-left corner, shown in play), with the label template it instantiates.
namespace engine::scene {
class Transform;
class World;
} // namespace engine::scene
namespace engine::ui {
class Image;
}
namespace game::ScoreLogic {
class MoneyView;
class SessionPlayersNameViewController;
} // namespace game::ScoreLogic

namespace game::UI {

class ScoreViewsBuilder {
public:
    static constexpr const char* NameLabelTemplate = "SessionPlayerNameView";

    static game::ScoreLogic::MoneyView& BuildMoneyView(engine::scene::World& world,
                                                       engine::scene::Transform& safeArea);
    static game::ScoreLogic::SessionPlayersNameViewController&
    BuildSessionNames(engine::scene::World& world, engine::scene::Transform& safeArea);
    // A drawn coin of `size` canvas units (also the finish board's).
    static engine::ui::Image& BuildCoin(engine::scene::World& world, engine::scene::Transform& parent,
                                        float size);
};

} // namespace game::UI

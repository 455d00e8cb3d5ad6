#pragma once
// Builds the finish board (FinishLevelPopUp) under the pop-ups' safe area: its drawn win and lose
// pictures, the score board with its row template, the bonus-stage line, the reward roulette (a dial
// whose sectors are drawn from the sector table, where the needle's measure reaches each entry's angle,
// with their multipliers; the needle; the amount; the stop button) and the continue button.
namespace engine::scene {
class Transform;
class World;
} // namespace engine::scene

namespace game::UI {

class FinishLevelPopUp;
class RouletteModifierValuesDictionary;

class FinishLevelPopUpBuilder {
public:
    static constexpr const char* RowTemplate = "ScoreBoardViewUI";
    static constexpr float DialRadius = 250;

    // `sectors` is the start-up's sector table (the scene's composition passes it); without one the dial
    // is empty and an error line says so.
    static FinishLevelPopUp& Build(engine::scene::World& world, engine::scene::Transform& safeArea,
                                   const RouletteModifierValuesDictionary* sectors);
};

} // namespace game::UI

#pragma once
// Builds the scene's screens: the "PopUps" canvas (inside the safe area) with the main menu and the start
// countdown; the composition then adds the tutorial overlay (game/TutorialLogic) into the same safe area,
// above the menu. Laid out for portrait phones and landscape desktops alike: the
// stage panel hangs from the top edge, the start button stands on the bottom edge, the countdown and
// the tutorial card sit in the middle; every button is well above 48 dp.
namespace engine::scene {
class Transform;
class World;
} // namespace engine::scene

namespace game::UI {

class MainMenuUIPopUp;

class MainMenuBuilder {
public:
    static constexpr int SortingOrder = 10; // above the game's other canvases, below the loading curtain
    static constexpr int StageMarkers = 10;

    static MainMenuUIPopUp& Build(engine::scene::World& world);
    // The safe area the screens stand in (the built menu's parent), for overlays built after the menu.
    static engine::scene::Transform& ScreensRoot(MainMenuUIPopUp& menu);
};

} // namespace game::UI

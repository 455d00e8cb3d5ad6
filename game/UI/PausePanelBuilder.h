#pragma once
// Builds the pause canvas of the main scene: the small pause button in the top-right corner (shown in
// play) and the pause panel -- the screen dimmed, a card with PAUSED, RESUME and the sound switch. The
// PausePanel component on the canvas does the pausing.
namespace engine::scene {
class World;
}

namespace game::UI {

class PausePanel;

class PausePanelBuilder {
public:
    static constexpr int SortingOrder = 50; // above the menus and pop-ups, below the curtain and the ads

    static PausePanel& Build(engine::scene::World& world);
};

} // namespace game::UI

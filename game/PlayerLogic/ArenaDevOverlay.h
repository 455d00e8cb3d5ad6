#pragma once
// The developer overlay's "Arena" panel (Dear ImGui, F1 shows it; compiled out of release builds): tile
// states, the tile triggers' switch and lift delay, and the player's car (speeds, turn, ground rays).
// Attach does nothing without a window or without developer tools.
namespace engine::runtime {
class Engine;
}
namespace engine::scene {
class World;
}

namespace game::PlayerLogic {

class ArenaDevOverlay {
public:
    static void Attach(engine::runtime::Engine& engine);
    // The panel's contents (ImGui calls; only inside an ImGui frame).
    static void DrawPanel(engine::scene::World& world);
};

} // namespace game::PlayerLogic

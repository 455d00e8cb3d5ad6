#pragma once
// The developer overlay's "Bots" panel (F1; compiled out of release builds): every bot's manoeuvre, speed,
// jump state and probes (hole or floor, wall or clear), and the probes drawn over the scene, red where
// they report a hole or a wall. Joins the overlay the app registered in the world's systems, if any.
namespace engine::scene {
class World;
}

namespace game::Bots {

class BotsDevOverlay {
public:
    static void Attach(engine::scene::World& world);
    // The panel's contents (ImGui calls; only inside an ImGui frame).
    static void DrawPanel(engine::scene::World& world);
};

} // namespace game::Bots

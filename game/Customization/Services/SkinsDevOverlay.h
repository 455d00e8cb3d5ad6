#pragma once
// The developer overlay's "Skins" panel (F1; compiled out of release builds): switches the player's body
// and wheel kind live through the skin service, as the shop's preview will, and shows the ids worn. It
// changes nothing saved. Joins the overlay the app registered in the world's systems, if any.
namespace engine::scene {
class World;
}

namespace game::Customization {

class SkinApplyService;
class SkinsContainer;

class SkinsDevOverlay {
public:
    // `service` and `skins` live as long as the scene (the overlay drops the panel with a reloaded one).
    static void Attach(engine::scene::World& world, SkinApplyService& service, const SkinsContainer& skins);
    static void DrawPanel(SkinApplyService& service, const SkinsContainer& skins);
};

} // namespace game::Customization

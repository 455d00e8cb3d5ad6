/*
 * Adds an "Arena" panel to the developer overlay and fills it with live tile counts and car
 * readings. Attach registers a callback that calls DrawPanel, which looks up the grid and the
 * player afresh on every draw and so keeps no state between frames. Without HD_DEV_TOOLS DrawPanel
 * does nothing.
 */
#include "game/PlayerLogic/ArenaDevOverlay.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/DevOverlay.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/World.h"
#include "game/Grid/GridDataContainer.h"
#include "game/Grid/GridPart.h"
#include "game/PlayerLogic/Player.h"
#include "game/Vehicle/VehicleBehaviour.h"

#if HD_DEV_TOOLS
#include <imgui.h>
#endif

namespace game::PlayerLogic {

using namespace engine;

void ArenaDevOverlay::Attach(runtime::Engine& engine) {
    if (render::DevOverlay* overlay = engine.EnableDevOverlay()) {
        // The callback keeps this bare pointer, so the world must outlive the panel.
        scene::World* world = &engine.World();
        overlay->AddPanel("Arena", [world] { DrawPanel(*world); });
    }
}

void ArenaDevOverlay::DrawPanel(scene::World& world) {
#if HD_DEV_TOOLS
    if (auto* data = world.FindObjectOfType<game::Grid::GridDataContainer>(true)) {
        int white = 0, red = 0, sinking = 0, sunk = 0, rising = 0;
        for (game::Grid::GridPart* t : data->GridParts()) {
            float y = t->Rigidbody() ? t->Rigidbody()->Position().y : 0;
            // Heights are compared with a margin of 0.001, so a tile resting at 0 still counts as
            // home at -0.0005.
            bool home = y > t->OriginPos().y - 1e-3f, bottom = y < game::Grid::GridPart::SunkHeight + 1e-3f;
            bool colliderOn = t->Collider() && t->Collider()->Enabled();
            // The order of the tests matters: a tile at home is split by its collider, and only a
            // tile between the two ends is split by colour, red meaning on its way down and
            // another colour on its way up.
            if (home && colliderOn)
                ++white;
            else if (home)
                ++red; // turning red or waiting to sink (or about to react again)
            else if (bottom)
                ++sunk;
            else if (t->CurrentColor() == game::Grid::GridPart::Red)
                ++sinking;
            else
                ++rising;
        }
        ImGui::Text("tiles %zu: white %d, red %d, sinking %d, sunk %d, rising %d", data->GridParts().size(),
                    white, red, sinking, sunk, rising);
    }
    Player* player = world.FindObjectOfType<Player>(true);
    game::Vehicle::VehicleBehaviour* car = player ? player->VehicleBehaviour() : nullptr;
    // The tile line above is already drawn by now, so without a player or car only the car's lines
    // are missing.
    if (!car)
        return;
    Vec3 p = car->GetTransform().Position(), v = car->GetVehicleVelocity();
    ImGui::Text("car at (%.2f, %.2f, %.2f), speed %.2f, forward %.2f", p.x, p.y, p.z, math::Magnitude(v),
                car->CurrentSpeed());
    ImGui::Text("speed target %.2f (max %.1f), rotate target %.1f", car->SpeedTarget(), car->MaxSpeed(),
                car->RotateTarget());
    const auto& hit = car->GroundHit();
    // The two reaches are worked out here for display: the second is the first plus 0.5.
    ImGui::Text("ground ray: %s, on ground %s, near ground %s (reach %.2f / %.2f)", hit ? "hit" : "miss",
                car->OnGround() ? "yes" : "no", car->NearGround() ? "yes" : "no",
                car->RayMaxDistance() + car->ModelHeightOffGround().y,
                car->RayMaxDistance() + car->ModelHeightOffGround().y + 0.5f);
    if (hit)
        ImGui::Text("  hit at %.2f below, normal (%.2f, %.2f, %.2f)", hit->distance, hit->normal.x,
                    hit->normal.y, hit->normal.z);
#else
    (void)world;
#endif
}

} // namespace game::PlayerLogic

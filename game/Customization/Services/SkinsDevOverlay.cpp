/*
 * Adds a panel to the developer overlay whose buttons cycle the car through the catalogue's bodies
 * and wheel kinds. Attach registers a callback holding the service and the catalogue by reference,
 * and DrawPanel reads the worn ids and list sizes afresh at every draw, so changes made elsewhere
 * show up too.
 */
#include "game/Customization/Services/SkinsDevOverlay.h"

#include "engine/render/DevOverlay.h"
#include "engine/scene/World.h"
#include "game/Customization/Services/SkinApplyService.h"
#include "game/Customization/SkinsContainer.h"

#if HD_DEV_TOOLS
#include <imgui.h>
#endif

namespace game::Customization {

void SkinsDevOverlay::Attach(engine::scene::World& world, SkinApplyService& service,
                             const SkinsContainer& skins) {
    auto* overlay = world.Systems().Get<engine::render::DevOverlay>();
    if (!overlay || !engine::render::DevOverlay::CompiledIn())
        return;
    // Removing the old panel first lets a repeated Attach replace the callback instead of adding a
    // second one.
    overlay->RemovePanel("Skins");
    overlay->AddPanel("Skins", [&service, &skins] { DrawPanel(service, skins); });
}

void SkinsDevOverlay::DrawPanel(SkinApplyService& service, const SkinsContainer& skins) {
#if HD_DEV_TOOLS
    auto row = [](const char* label, int current, int count, const std::string& name, auto apply) {
        ImGui::Text("%s %d: %s", label, current, name.c_str());
        ImGui::SameLine();
        // Both rows use the button labels "<" and ">", from which ImGui derives its ids; pushing
        // the row's label keeps them distinct.
        ImGui::PushID(label);
        // Testing count first avoids a modulo by zero. The steps wrap: with 5 items, "<" on 0
        // gives (0 - 1 + 5) % 5 = 4, and ">" on 4 gives 0.
        if (ImGui::Button("<") && count > 0)
            apply((current - 1 + count) % count);
        ImGui::SameLine();
        if (ImGui::Button(">") && count > 0)
            apply((current + 1) % count);
        ImGui::PopID();
    };
    const int body = service.SkinId(), wheels = service.WheelId();
    const int bodies = int(skins.Skins().size()), kinds = int(skins.Wheels().size());
    row("Body", body, bodies, body >= 0 && body < bodies ? skins.Skins()[size_t(body)].SkinPrefab : "-",
        [&](int id) { service.PreviewSkin(id, false); });
    row("Wheels", wheels, kinds,
        wheels >= 0 && wheels < kinds ? skins.Wheels()[size_t(wheels)].SkinPrefab : "-",
        [&](int id) { service.PreviewWheels(id, false); });
    ImGui::TextDisabled("a preview only: the saved choice comes back at the next start");
#else
    (void)service;
    (void)skins;
#endif
}

} // namespace game::Customization

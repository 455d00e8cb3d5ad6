/*
 * Compares the parent's width and height in each late update and re-places the panel when the
 * orientation differs from the one last applied.
 */
#include "game/Customization/Shop/ShopPanelLayout.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/UiStyle.h"

namespace game::Customization {

void ShopPanelLayout::LateUpdate() {
    auto* rect = GetGameObject().GetComponent<engine::ui::RectTransform>();
    engine::scene::Transform* parent = GetTransform().Parent();
    auto* area = parent ? parent->GetGameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    // Returns before _landscape is stored, so the layout is tried again in the next late update.
    if (!rect || !area)
        return;
    const engine::Vec2 size = area->Size();
    // A square area counts as portrait. The initial -1 equals neither value, so the first pass
    // always places the panel.
    const int landscape = size.x > size.y ? 1 : 0;
    if (landscape == _landscape)
        return;
    _landscape = landscape;
    if (landscape) {
        game::UI::UiStyle::Place(*rect, {1, 0.5f}, {-24, 0});
        GetTransform().SetLocalScale(engine::Vec3(LandscapeScale, LandscapeScale, 1));
    } else {
        game::UI::UiStyle::Place(*rect, {0.5f, 0}, {0, 24});
        GetTransform().SetLocalScale(engine::Vec3(1));
    }
}

} // namespace game::Customization

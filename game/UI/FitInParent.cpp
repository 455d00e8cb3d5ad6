/*
 * LateUpdate compares the parent's size with the last one it fitted and, on a change, applies the
 * factor from ScaleToFit; a new margin, offset or card size alone does not trigger a refit.
 */
#include "game/UI/FitInParent.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace game::UI {

float FitInParent::ScaleToFit(engine::Vec2 size, engine::Vec2 offset, engine::Vec2 available, float margin) {
    // The offset counts twice because the card stays centred on its shifted middle: 1000 wide,
    // margin 24 and offset 50 leave 852.
    const float roomX = available.x - 2 * (margin + std::abs(offset.x));
    const float roomY = available.y - 2 * (margin + std::abs(offset.y));
    // Written as negations so that NaN also ends here.
    if (!(size.x > 0) || !(size.y > 0) || !(roomX > 0) || !(roomY > 0))
        return 1;
    return std::min({1.0f, roomX / size.x, roomY / size.y});
}

void FitInParent::LateUpdate() {
    auto* rect = GetGameObject().GetComponent<engine::ui::RectTransform>();
    engine::ui::RectTransform* area = rect ? rect->ParentRect() : nullptr;
    if (!area)
        return;
    const engine::Vec2 available = area->Size();
    if (available == _fittedFor)
        return;
    _fittedFor = available;
    _scale = ScaleToFit(rect->Size(), rect->AnchoredPosition(), available, _margin);
    GetTransform().SetLocalScale({_scale, _scale, 1});
}

} // namespace game::UI

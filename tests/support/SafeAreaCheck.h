#pragma once
// Whether a UI element lies whole inside a window's safe area: the window less a phone's insets, in
// pixels (left, top, right, bottom, as the UI system takes them). For tests of screens that must fit
// both window shapes.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tests {

struct SafeAreaCheck {
    float width = 0, height = 0;
    float left = 0, top = 0, right = 0, bottom = 0;

    bool Inside(engine::scene::Component& c) const {
        engine::ui::Rect r = c.GetGameObject().GetComponent<engine::ui::RectTransform>()->WorldRect();
        return r.XMin() >= left && r.YMin() >= bottom && r.XMax() <= width - right &&
               r.YMax() <= height - top;
    }
};

} // namespace tests

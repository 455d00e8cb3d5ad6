#pragma once
// Alpha fades of the game's screens: a canvas group's alpha or a graphic's colour alpha, tweened with the
// default ease. A fade ends by itself when its target is destroyed, so a screen that goes mid-fade leaves
// no tween writing into freed memory.
#include "engine/scene/Handle.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace game::UI {

inline engine::tween::Tween FadeGroup(engine::tween::TweenManager& tweens, engine::ui::CanvasGroup& group,
                                      float alpha, float seconds) {
    engine::scene::Handle<engine::ui::CanvasGroup> handle(group);
    return tweens
        .To([handle] { return handle ? handle->Alpha() : 0.0f; },
            [handle](const float& v) {
                if (handle)
                    handle->SetAlpha(v);
            },
            alpha, seconds)
        .SetTarget([handle] { return handle.IsAlive(); });
}

inline void SetGraphicAlpha(engine::ui::Graphic& graphic, float alpha) {
    engine::Color c = graphic.GetColor();
    c.a = alpha;
    graphic.SetColor(c);
}

inline engine::tween::Tween FadeGraphic(engine::tween::TweenManager& tweens, engine::ui::Graphic& graphic,
                                        float alpha, float seconds) {
    engine::scene::Handle<engine::ui::Graphic> handle(graphic);
    return tweens
        .To([handle] { return handle ? handle->GetColor().a : 0.0f; },
            [handle](const float& v) {
                if (handle)
                    SetGraphicAlpha(*handle.Get(), v);
            },
            alpha, seconds)
        .SetTarget([handle] { return handle.IsAlive(); });
}

} // namespace game::UI

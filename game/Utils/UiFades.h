#pragma once
// Alpha fades of the game's screens: a canvas group's alpha, tweened with the default ease. A fade ends by
// itself when its target is destroyed, so a screen that goes mid-fade leaves no tween writing into freed
// memory.
#include "engine/scene/Handle.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"

namespace game::Utils {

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

} // namespace game::Utils

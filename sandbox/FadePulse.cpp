/*
 * Swings the alpha of the object's CanvasGroup along a cosine between 1 and 0.1, once per period,
 * on unscaled time.
 */
#include "sandbox/FadePulse.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"

#include <cmath>

namespace sandbox {

void FadePulse::Update() {
    _time += GetWorld().GetTime().UnscaledDeltaTime();
    if (auto* group = GetGameObject().GetComponent<engine::ui::CanvasGroup>())
        group->SetAlpha(0.55f + 0.45f * std::cos(_time / period * 2.0f * engine::math::Pi));
}

} // namespace sandbox

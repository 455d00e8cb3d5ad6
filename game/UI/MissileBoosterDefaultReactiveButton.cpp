/*
 * Keeps number and badge in step: 2 shows "2", while 0 writes "0" and hides the badge.
 */
#include "game/UI/MissileBoosterDefaultReactiveButton.h"

#include <string>

namespace game::UI {

void MissileBoosterDefaultReactiveButton::SetAvailableMissiles(int amount) {
    if (auto* text = _freeMissilesText.Get())
        text->SetText(std::to_string(amount));
    if (auto* badge = _circleTransform.Get())
        badge->SetActive(amount > 0);
}

} // namespace game::UI

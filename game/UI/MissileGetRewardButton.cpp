/*
 * Switches the button between its free and its ad look, changing icon, text and label width
 * together.
 */
#include "game/UI/MissileGetRewardButton.h"

#include "engine/ui/RectTransform.h"

namespace game::UI {

void MissileGetRewardButton::SetState(bool isFree) {
    if (auto* icon = _videoIcon.Get())
        icon->SetActive(!isFree);
    engine::ui::Text* label = Label();
    // The icon is already set by now, so a button without a label still shows it correctly.
    if (!label)
        return;
    label->SetText(isFree ? "GET FREE" : "GET");
    if (auto* rect = label->GetRectTransform()) {
        engine::Vec2 size = rect->SizeDelta();
        rect->SetSizeDelta({isFree ? FreeLabelWidth : AdLabelWidth, size.y});
    }
}

} // namespace game::UI

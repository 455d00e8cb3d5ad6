/*
 * Writes the balance to a label and shows or hides its group; both are held by handles, so a call
 * without its part does nothing.
 */
#include "game/ScoreLogic/MoneyView.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <string>

namespace game::ScoreLogic {

void MoneyView::SetParts(engine::ui::Text* moneyText, engine::ui::CanvasGroup* canvasGroup) {
    _moneyText = moneyText;
    _canvasGroup = canvasGroup;
}

void MoneyView::SetMoneyAmount(int money) {
    if (auto* text = _moneyText.Get())
        text->SetText(std::to_string(money));
}

// Only the alpha changes, so the text can still be updated while hidden.
void MoneyView::SetState(bool state) {
    if (auto* group = _canvasGroup.Get())
        group->SetAlpha(state ? 1.0f : 0.0f);
}

engine::ui::Text* MoneyView::MoneyText() const {
    return _moneyText.Get();
}

engine::ui::CanvasGroup* MoneyView::CanvasGroup() const {
    return _canvasGroup.Get();
}

} // namespace game::ScoreLogic

#pragma once
// The money counter: a coin and the balance in plain digits. The main menu shows it (once the tutorial
// has been seen) and hides it in play; the money service keeps the number.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine::ui {
class CanvasGroup;
class Text;
} // namespace engine::ui

namespace game::ScoreLogic {

class MoneyView : public engine::scene::Component {
public:
    void SetParts(engine::ui::Text* moneyText, engine::ui::CanvasGroup* canvasGroup);

    void SetMoneyAmount(int money);
    void SetState(bool state);

    engine::ui::Text* MoneyText() const;
    engine::ui::CanvasGroup* CanvasGroup() const;

private:
    engine::scene::Handle<engine::ui::Text> _moneyText;
    engine::scene::Handle<engine::ui::CanvasGroup> _canvasGroup;
};

} // namespace game::ScoreLogic

/*
 * Writes a record's name into a text once per Setup, so a later change of name shows only after
 * another Setup; null data blanks the text.
 */
#include "game/ScoreLogic/SessionPlayerNameView.h"

#include "engine/ui/Text.h"
#include "game/Core/ScoreData.h"

namespace game::ScoreLogic {

void SessionPlayerNameView::Setup(std::shared_ptr<ScoreData> data) {
    _scoreData = std::move(data);
    if (auto* text = _nameText.Get())
        text->SetText(_scoreData ? _scoreData->Name : std::string());
}

engine::ui::Text* SessionPlayerNameView::NameText() const {
    return _nameText.Get();
}

void SessionPlayerNameView::SetText(engine::ui::Text* nameText) {
    _nameText = nameText;
}

} // namespace game::ScoreLogic

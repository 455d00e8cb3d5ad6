/*
 * Fills one row of the board from a score record and keeps the score text current through a
 * subscription. Setup binds the row, and UpdatePlace later changes just the place number.
 */
#include "game/ScoreLogic/ScoreBoardViewUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Core/ScoreData.h"

#include <string>

namespace game::ScoreLogic {

void ScoreBoardViewUI::SetParts(const Parts& parts) {
    _parts = parts;
    _nameText = parts.nameText;
    _scoreText = parts.scoreText;
    _num = parts.num;
    _placeImage = parts.placeImage;
    _background = parts.background;
}

void ScoreBoardViewUI::Setup(std::shared_ptr<ScoreData> scoreData, int place, const engine::Color& badge) {
    _scoreData = std::move(scoreData);
    if (auto* image = _placeImage.Get())
        image->SetColor(badge);
    _id = _scoreData ? _scoreData->ID : 0;
    // Ends the subscription to an earlier record, so a row set up again follows only the new one.
    _disposable.Dispose();
    if (_scoreData) {
        // The callback captures a copy of the handle instead of the row, and so writes only if the
        // text still exists.
        engine::scene::Handle<engine::ui::Text> scoreText = _scoreText;
        _disposable = _scoreData->Score.Subscribe([scoreText](const int& score) {
            if (auto* text = scoreText.Get())
                text->SetText(std::to_string(score));
        });
    }
    UpdatePlace(place);
    if (auto* text = _nameText.Get())
        text->SetText(_scoreData ? _scoreData->Name : std::string());
    if (auto* background = _background.Get())
        if (_scoreData && _scoreData->IsPlayer)
            background->SetColor({0.25f, 0.72f, 1.0f, 0.45f}); // the player finds their own row at a glance
}

void ScoreBoardViewUI::UpdatePlace(int place) {
    if (auto* text = _num.Get())
        text->SetText(std::to_string(place));
}

// The record is shared and may outlive the row, so the subscription is ended here.
void ScoreBoardViewUI::OnDestroy() {
    _disposable.Dispose();
}

} // namespace game::ScoreLogic

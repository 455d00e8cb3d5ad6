/*
 * Ties one text to one score record; SetText has to come before Setup, because it only stores the
 * text and Setup is what writes the name.
 */
#pragma once
// One bot's name label in play.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/Core/ScoreData.h"

#include <memory>

namespace engine::ui {
class Text;
}

namespace game::ScoreLogic {

using game::Core::ScoreData;

class SessionPlayerNameView : public engine::scene::Component {
public:
    void SetText(engine::ui::Text* nameText);
    void Setup(std::shared_ptr<ScoreData> data);
    // nullptr until Setup has been given a record.
    const ScoreData* GetScoreData() const { return _scoreData.get(); }
    engine::ui::Text* NameText() const;

private:
    engine::scene::Handle<engine::ui::Text> _nameText;
    std::shared_ptr<ScoreData> _scoreData;
};

} // namespace game::ScoreLogic

#pragma once
// One row of the score board: place number, place badge, name and score (kept up to date by its own
// subscription to the record's score, which ends with the row).
#include "engine/core/Color.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/Core/ScoreData.h"

#include <memory>

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace game::ScoreLogic {

using game::Core::ScoreData;

class ScoreBoardViewUI : public engine::scene::Component {
public:
    struct Parts {
        engine::ui::Text* nameText = nullptr;
        engine::ui::Text* scoreText = nullptr;
        engine::ui::Text* num = nullptr; // the place number
        engine::ui::Image* placeImage = nullptr;
        engine::ui::Image* background = nullptr; // tinted for the player's row
    };
    void SetParts(const Parts& parts);

    // A badge is drawn, not a sprite: the colour of the place's badge.
    void Setup(std::shared_ptr<ScoreData> scoreData, int place, const engine::Color& badge);
    void UpdatePlace(int place);
    int Id() const { return _id; }
    const Parts& GetParts() const { return _parts; }

    void OnDestroy() override;

private:
    Parts _parts;
    engine::scene::Handle<engine::ui::Text> _nameText, _scoreText, _num;
    engine::scene::Handle<engine::ui::Image> _placeImage, _background;
    std::shared_ptr<ScoreData> _scoreData;
    engine::rx::Disposable _disposable;
    int _id = 0;
};

} // namespace game::ScoreLogic

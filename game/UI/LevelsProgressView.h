#pragma once
// Where the player stands in the level: "STAGE {0}", the current and the next level's numbers, and one
// marker per stage (green passed, red current, grey to come). Filled from the prepared level, whose Id is
// the level as played (mapped onto a configured level), not the saved number.
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"
#include "game/Infrastructure/LevelData.h"
#include "game/UI/LevelProgressViewElement.h"

#include <vector>

namespace game::UI {

class LevelsProgressView : public engine::scene::Component {
public:
    struct Labels {
        engine::ui::Text* currentLevel = nullptr;
        engine::ui::Text* nextLevel = nullptr;
        engine::ui::Text* currentSubLevel = nullptr;
    };
    void Init(Labels labels, const std::vector<LevelProgressViewElement*>& elements);
    void SetColors(const engine::Color& passed, const engine::Color& current, const engine::Color& toPass);

    void OnLevelPrepared(const game::Infrastructure::LevelData& levelData);

    // Stage n's colour when the current stage is `subLevelId`.
    engine::Color ColorOf(int n, int subLevelId) const;
    const std::vector<engine::scene::Handle<LevelProgressViewElement>>& Elements() const {
        return _levelProgressViewElements;
    }

private:
    engine::Color _passedLevelsColor{0, 1, 0, 1};
    engine::Color _currentLevelColor{1, 0, 0, 1};
    engine::Color _toPassLevelsColor{0.5f, 0.5f, 0.5f, 1};
    engine::scene::Handle<engine::ui::Text> _currentLevelViewText;
    engine::scene::Handle<engine::ui::Text> _nextLevelViewText;
    engine::scene::Handle<engine::ui::Text> _currentSubLevelText;
    std::vector<engine::scene::Handle<LevelProgressViewElement>> _levelProgressViewElements;
};

} // namespace game::UI

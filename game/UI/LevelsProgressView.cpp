/*
 * Shows a prepared level on the stage panel. Init hands over the labels and markers, SetColors the
 * three colours, and OnLevelPrepared then writes the texts and paints the markers through ColorOf.
 * SetColors repaints nothing, so new colours show with the next prepared level.
 */
#include "game/UI/LevelsProgressView.h"

#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace game::UI {

void LevelsProgressView::Init(Labels labels, const std::vector<LevelProgressViewElement*>& elements) {
    _currentLevelViewText = labels.currentLevel;
    _nextLevelViewText = labels.nextLevel;
    _currentSubLevelText = labels.currentSubLevel;
    _levelProgressViewElements.clear();
    // The list's order is the stage order: the first element stands for stage 1.
    for (auto* element : elements)
        _levelProgressViewElements.emplace_back(element);
}

void LevelsProgressView::SetColors(const engine::Color& passed, const engine::Color& current,
                                   const engine::Color& toPass) {
    _passedLevelsColor = passed;
    _currentLevelColor = current;
    _toPassLevelsColor = toPass;
}

engine::Color LevelsProgressView::ColorOf(int n, int subLevelId) const {
    if (n < subLevelId)
        return _passedLevelsColor;
    if (n == subLevelId)
        return _currentLevelColor;
    return _toPassLevelsColor;
}

void LevelsProgressView::OnLevelPrepared(const game::Infrastructure::LevelData& levelData) {
    if (auto* text = _currentSubLevelText.Get())
        text->SetText(fmt::format("STAGE {0}", levelData.SubLevelId));
    if (auto* text = _currentLevelViewText.Get())
        text->SetText(fmt::format("{0}", levelData.Id));
    if (auto* text = _nextLevelViewText.Get())
        text->SetText(fmt::format("{0}", levelData.Id + 1));
    // Markers count from 0 and stages from 1: with SubLevelId 3, markers 0 and 1 are passed, 2 is
    // current, the rest still to come.
    for (size_t i = 0; i < _levelProgressViewElements.size(); ++i)
        if (auto* element = _levelProgressViewElements[i].Get())
            element->SetColor(ColorOf(int(i) + 1, levelData.SubLevelId));
}

} // namespace game::UI

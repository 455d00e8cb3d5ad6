/*
 * Shows the current win rate and its difficulty name in the developer overlay and passes button
 * clicks on to the difficulty controller, which has to be set before Start, or no panel is added.
 */
#include "game/Levels/DifficultySetterUI.h"

#include "engine/di/Scope.h"
#include "engine/render/DevOverlay.h"
#include "engine/scene/World.h"
#include "game/Levels/LevelDifficultyController.h"

#if HD_DEV_TOOLS
#include <imgui.h>
#endif

namespace game::Levels {

void DifficultySetterUI::Inject(engine::di::Resolver& resolver) {
    if (auto* controller = resolver.TryResolve<LevelDifficultyController>())
        Init(*controller);
}

void DifficultySetterUI::OnDifficultyClicked(int difficulty) {
    if (_levelDifficultyController)
        _levelDifficultyController->SetDifficulty(difficulty);
}

void DifficultySetterUI::Start() {
    _overlay = GetWorld().Systems().Get<engine::render::DevOverlay>();
    if (_overlay && _levelDifficultyController)
        _overlay->AddPanel(PanelName, [this] { DrawPanel(); });
}

void DifficultySetterUI::OnDestroy() {
    // The overlay is looked up again and compared, so the stored pointer is used only while the
    // world still hands out that same object.
    if (_overlay && GetWorld().Systems().Get<engine::render::DevOverlay>() == _overlay)
        _overlay->RemovePanel(PanelName);
    _overlay = nullptr;
}

void DifficultySetterUI::DrawPanel() {
#if HD_DEV_TOOLS
    // The controller is read unchecked, because Start adds the panel only when it is set.
    const float rate = _levelDifficultyController->GetWinRate();
    ImGui::Text(
        "Win rate %.0f: %s", rate,
        LevelDifficultyController::GetDifficultyName(LevelDifficultyController::GetDifficultyByWinRate(rate))
            .c_str());
    // k is the difficulty number itself: the third button reads "Hard" and calls SetDifficulty(3).
    for (int k = 1; k <= 4; ++k) {
        if (k > 1)
            ImGui::SameLine();
        if (ImGui::Button(LevelDifficultyController::GetDifficultyName(k).c_str()))
            OnDifficultyClicked(k);
    }
#endif
}

} // namespace game::Levels

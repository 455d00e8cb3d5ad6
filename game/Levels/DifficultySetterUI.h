#pragma once
// The developer overlay's difficulty setter (F1, developer builds only): four buttons, "Easy", "Medium",
// "Hard" and "Super Hard", each applying its difficulty by hand (LevelDifficultyController::SetDifficulty:
// the lift delay now, the bots' ray factor now); the next finish and the next preparation set them by the
// win rate again. The panel also shows the current win rate and lift delay. It joins the overlay found
// among the world's systems when it starts and leaves it when it goes; without an overlay it does nothing.
#include "engine/di/IInjectable.h"
#include "engine/scene/Component.h"

namespace engine::render {
class DevOverlay;
}

namespace game::Levels {

class LevelDifficultyController;

class DifficultySetterUI : public engine::scene::Component, public engine::di::IInjectable {
public:
    static constexpr const char* PanelName = "Difficulty";

    void Init(LevelDifficultyController& levelDifficultyController) {
        _levelDifficultyController = &levelDifficultyController;
    }
    void Inject(engine::di::Resolver& resolver) override;

    // What a click on button k (1..4) does.
    void OnDifficultyClicked(int difficulty);

    void Start() override;
    void OnDestroy() override;

private:
    void DrawPanel();

    LevelDifficultyController* _levelDifficultyController = nullptr; // a scene service: outlives this panel
    engine::render::DevOverlay* _overlay = nullptr; // an engine system; the panel is removed in OnDestroy
};

} // namespace game::Levels

#pragma once
// The pause panel's graphics row: "GRAPHICS: AUTO", and each press takes the next choice (auto, low,
// medium, high, auto again). The choice applies at once and is kept in the preferences, apart from the
// game's save record. No row without a window (nothing is drawn there).
#include "engine/rx/Disposable.h"
#include "engine/scene/Component.h"

namespace engine::render {
class GraphicsQualityControl;
}

namespace game::UI {

class DefaultTextReactiveButton;
class PausePanel;

class GraphicsQualityButton : public engine::scene::Component {
public:
    // Adds the row to `panel` when the world lists a graphics quality; nullptr otherwise.
    static GraphicsQualityButton* AddTo(PausePanel& panel);

    void Init(engine::render::GraphicsQualityControl& quality, DefaultTextReactiveButton& button);
    void OnDestroy() override { _click.Dispose(); }

private:
    void ShowChoice();

    engine::render::GraphicsQualityControl* _quality = nullptr; // an engine system
    DefaultTextReactiveButton* _button = nullptr;               // on this component's own object
    engine::rx::Disposable _click;
};

} // namespace game::UI

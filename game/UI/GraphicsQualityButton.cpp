/*
 * Adds a button to the pause panel and ties it to the engine's quality control. Each click steps
 * the control's choice through Next and then rewrites the caption from the control, so the row
 * keeps no copy of the choice that could go stale.
 */
#include "game/UI/GraphicsQualityButton.h"

#include "engine/render/GraphicsQualityControl.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/UI/DefaultTextReactiveButton.h"
#include "game/UI/PausePanel.h"

#include <algorithm>
#include <cctype>

namespace game::UI {

using engine::render::QualityChoice;
using engine::render::QualityLevel;

namespace {

QualityChoice Next(const QualityChoice& c) {
    if (c.IsAuto())
        return QualityChoice{QualityLevel::Low};
    // Wraps round to auto, the empty choice; adding 1 here would go past the last level.
    if (*c.fixed == QualityLevel::High)
        return QualityChoice{};
    // Relies on the levels being numbered consecutively from Low to High.
    return QualityChoice{QualityLevel(int(*c.fixed) + 1)};
}

} // namespace

GraphicsQualityButton* GraphicsQualityButton::AddTo(PausePanel& panel) {
    auto* quality = panel.GetWorld().Systems().Get<engine::render::GraphicsQualityControl>();
    if (!quality)
        return nullptr;
    DefaultTextReactiveButton& button = panel.AddButton("GraphicsButton", "GRAPHICS");
    auto& row = button.GetGameObject().AddComponent<GraphicsQualityButton>();
    row.Init(*quality, button);
    return &row;
}

void GraphicsQualityButton::Init(engine::render::GraphicsQualityControl& quality,
                                 DefaultTextReactiveButton& button) {
    _quality = &quality;
    _button = &button;
    // The handler captures this, so the subscription is kept and disposed of in OnDestroy.
    _click = button.Clicked().Subscribe([this] {
        _quality->SetChoice(Next(_quality->Choice()));
        ShowChoice();
    });
    ShowChoice();
}

void GraphicsQualityButton::ShowChoice() {
    std::string name = _quality->Choice().Name();
    // The unsigned char matters: toupper is undefined for negative values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    _button->SetText("GRAPHICS: " + name);
}

} // namespace game::UI

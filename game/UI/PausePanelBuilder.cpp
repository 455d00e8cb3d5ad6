/*
 * Creates the pause canvas with two branches: a safe-area root that holds the corner button, and a
 * dim full-screen image that holds the card and its rows. Everything is made first, then the
 * PausePanel component is added and given the parts. From there that component lays out the rows
 * and decides what is visible, so several sizes and texts set here are only starting values.
 */
#include "game/UI/PausePanelBuilder.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/UI/DefaultReactiveButton.h"
#include "game/UI/DefaultTextReactiveButton.h"
#include "game/UI/FitInParent.h"
#include "game/UI/PausePanel.h"
#include "game/UI/UiStyle.h"

namespace game::UI {

namespace ui = engine::ui;
using engine::Color;
using engine::scene::Transform;

PausePanel& PausePanelBuilder::Build(engine::scene::World& world) {
    ui::Canvas& canvas = ui::UiFactory::CreateCanvas(world, "Pause", SortingOrder);
    ui::RectTransform& safe = ui::UiFactory::CreateRect(world, "SafeArea", canvas.GetTransform());
    safe.Stretch();
    // Only the corner button is kept inside the safe area. The dim layer hangs directly under the
    // canvas, so it also covers the screen's edges.
    safe.GetGameObject().AddComponent<ui::SafeArea>();
    Transform& root = safe.GetTransform();

    // the corner button: two bars on a dark disc, where the menu's sound switch sits
    ui::Button& corner =
        ui::UiFactory::CreateButton(world, "PauseButton", root, {132, 132}, {}, UiStyle::Panel);
    // The cast relies on CreateButton using an Image as the button's target graphic.
    auto& disc = *static_cast<ui::Image*>(corner.TargetGraphic());
    disc.SetShape(ui::ImageShape::Circle);
    UiStyle::Place(*disc.GetRectTransform(), {1, 1}, {-36, -36});
    // Each bar is 20 wide and centred 17 from the middle, so it covers 7 to 27 on its side and
    // leaves a gap of 14.
    for (float x : {-17.0f, 17.0f}) {
        ui::Image& bar =
            ui::UiFactory::CreateImage(world, "Bar", corner.GetTransform(), {20, 60}, Color::White());
        bar.SetShape(ui::ImageShape::RoundedRectangle);
        bar.SetCornerRadius(6);
        // Leaves touches on the bars to the disc, which is the button.
        bar.SetRaycastTarget(false);
        bar.GetRectTransform()->SetAnchoredPosition({x, 0});
    }
    corner.GetGameObject().AddComponent<ui::CanvasGroup>();
    auto& pauseButton = corner.GetGameObject().AddComponent<DefaultReactiveButton>();
    // Hidden until PausePanel::Update finds a stage in play.
    corner.GetGameObject().SetActive(false);

    // the panel: the whole screen dimmed (it takes every touch while shown) and the card
    ui::Image& dim = ui::UiFactory::CreateImage(world, "PausePanel", canvas.GetTransform(), {100, 100},
                                                Color{0.02f, 0.03f, 0.06f, 0.55f});
    dim.GetRectTransform()->Stretch();
    auto& group = dim.GetGameObject().AddComponent<ui::CanvasGroup>();
    // The height is provisional: SetParts lays out the two rows and makes the card 680 tall,
    // keeping the width of 720.
    ui::Image& card = UiStyle::RoundedPanel(world, "Card", dim.GetTransform(), {720, 720}, 48);
    card.GetGameObject().AddComponent<game::UI::FitInParent>(); // short wide windows
    ui::Text& title =
        UiStyle::Label(world, "Title", card.GetTransform(), {640, 160}, "PAUSED", 110, UiStyle::Title);
    title.SetOutline(UiStyle::Ink, 8);
    UiStyle::Place(*title.GetRectTransform(), {0.5f, 1}, {0, -40});
    ui::RectTransform& rows = ui::UiFactory::CreateRect(world, "Rows", card.GetTransform(), {600, 400});
    // Child order is row order, so RESUME is on top. The size repeats RowSize in PausePanel.cpp,
    // which rows added later use; keep them equal.
    DefaultTextReactiveButton& resume =
        UiStyle::TextButton(world, "ResumeButton", rows.GetTransform(), {560, 150}, "RESUME", UiStyle::Start);
    DefaultTextReactiveButton& sound = UiStyle::TextButton(world, "SoundButton", rows.GetTransform(),
                                                           {560, 150}, "SOUND: ON", UiStyle::Accent);

    // The component sits on the canvas and not on the dim object, which is switched off while
    // hidden; Update has to go on running there to show the button and read Escape.
    auto& panel = canvas.GetGameObject().AddComponent<PausePanel>();
    // The values follow the field order of Parts. The last two have the same type, so swapping
    // them would still compile.
    panel.SetParts({&group, card.GetRectTransform(), &rows.GetTransform(), &pauseButton, &resume, &sound});
    return panel;
}

} // namespace game::UI

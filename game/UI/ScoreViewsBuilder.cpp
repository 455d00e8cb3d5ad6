/*
 * Assembles score widgets in code from images, labels and canvas groups, then hands the finished
 * parts to the view components that run them. The money counter is complete when its builder
 * returns. The name panel starts without labels: its builder registers a label template and gives
 * the controller the template's name.
 */
#include "game/UI/ScoreViewsBuilder.h"

#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/ScoreLogic/MoneyView.h"
#include "game/ScoreLogic/SessionPlayerNameView.h"
#include "game/ScoreLogic/SessionPlayersNameViewController.h"
#include "game/UI/UiStyle.h"

namespace game::UI {

namespace ui = engine::ui;
using engine::Color;

// The inner parts scale with `size`: at 92 the rim is about 71.8 wide with a 5.5 border, and the
// mark's font size is 50.6.
ui::Image& ScoreViewsBuilder::BuildCoin(engine::scene::World& world, engine::scene::Transform& parent,
                                        float size) {
    ui::Image& coin =
        ui::UiFactory::CreateImage(world, "Coin", parent, {size, size}, Color::FromHex(0xF2B705));
    coin.SetShape(ui::ImageShape::Circle);
    coin.SetRaycastTarget(false);
    ui::Image& rim = ui::UiFactory::CreateImage(world, "Rim", coin.GetTransform(),
                                                {size * 0.78f, size * 0.78f}, Color::FromHex(0xB57F00));
    rim.SetShape(ui::ImageShape::Ring);
    rim.SetBorderWidth(size * 0.06f);
    rim.SetRaycastTarget(false);
    ui::Text& mark = UiStyle::Label(world, "Mark", coin.GetTransform(), {size, size}, "$", size * 0.55f,
                                    Color::FromHex(0xFFF4C2));
    mark.SetOutline(Color::FromHex(0x8A5A00), size * 0.04f);
    return coin;
}

game::ScoreLogic::MoneyView& ScoreViewsBuilder::BuildMoneyView(engine::scene::World& world,
                                                               engine::scene::Transform& safeArea) {
    ui::Image& panel = UiStyle::RoundedPanel(world, "MoneyView", safeArea, {340, 120}, 60);
    // The offset runs from the top-left corner with y pointing up, so -406 moves the panel down.
    UiStyle::Place(*panel.GetRectTransform(), {0, 1}, {36, -406});
    auto& group = panel.GetGameObject().AddComponent<ui::CanvasGroup>();
    // With offsets between centres, the coin spans -156 to -64 and the amount -60 to 160, which
    // leaves a gap of 4 and keeps both inside the panel's half width of 170.
    BuildCoin(world, panel.GetTransform(), 92).GetRectTransform()->SetAnchoredPosition({-110, 0});
    ui::Text& amount =
        UiStyle::Label(world, "Amount", panel.GetTransform(), {220, 100}, "0", 60, UiStyle::Title);
    amount.SetAlignment(ui::TextAnchor::MiddleLeft);
    // A long balance shrinks from 60 down to 30 at the smallest to fit its box.
    amount.SetBestFit(true, 30, 60);
    amount.GetRectTransform()->SetAnchoredPosition({50, 0});
    auto& view = panel.GetGameObject().AddComponent<game::ScoreLogic::MoneyView>();
    view.SetParts(&amount, &group);
    view.SetState(false); // the menu shows it once the tutorial has been seen
    return view;
}

game::ScoreLogic::SessionPlayersNameViewController&
ScoreViewsBuilder::BuildSessionNames(engine::scene::World& world, engine::scene::Transform& safeArea) {
    // The lambda builds one label under the root it is given. It captures `world` by reference, so
    // that world must outlive the registration.
    world.Templates().Register(NameLabelTemplate, [&world](engine::scene::GameObject& root) {
        auto& rect = root.AddComponent<ui::RectTransform>();
        rect.SetSizeDelta({320, 64});
        ui::Image& chip =
            ui::UiFactory::CreateImage(world, "Chip", root.GetTransform(), {320, 64}, UiStyle::Panel);
        chip.SetShape(ui::ImageShape::RoundedRectangle);
        // Half the height of 64, which makes the chip's ends fully round.
        chip.SetCornerRadius(32);
        chip.SetRaycastTarget(false);
        // Makes the chip follow the root's rectangle, so a resized label keeps its background.
        chip.GetRectTransform()->Stretch();
        ui::Text& name = UiStyle::Label(world, "Name", root.GetTransform(), {290, 64}, "", 36);
        name.SetBestFit(true, 20, 36);
        root.AddComponent<game::ScoreLogic::SessionPlayerNameView>().SetText(&name);
    });
    ui::RectTransform& panel = ui::UiFactory::CreateRect(world, "SessionPlayersNames", safeArea, {320, 600});
    UiStyle::Place(panel, {0, 1}, {28, -28});
    auto& layout = panel.GetGameObject().AddComponent<ui::VerticalLayoutGroup>();
    // With labels 64 high, n of them take 74n - 10 units: eight need 582 and fit the panel's 600,
    // nine need 656.
    layout.SetSpacing(10);
    auto& group = panel.GetGameObject().AddComponent<ui::CanvasGroup>();
    // Keeps the column from catching clicks meant for what lies beneath it.
    group.SetBlocksRaycasts(false);
    auto& names = panel.GetGameObject().AddComponent<game::ScoreLogic::SessionPlayersNameViewController>();
    // The same constant names the template here and in the registration above; the two must agree
    // for the controller to find it.
    names.SetParts(&panel.GetTransform(), &group, NameLabelTemplate);
    return names;
}

} // namespace game::UI

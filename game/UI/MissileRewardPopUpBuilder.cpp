/*
 * Puts the missile panel's object tree together in code and returns its component. The dim layer
 * and the card hang under one stretched root, while the title, rocket, text and both buttons are
 * children of the card, so they move and shrink with it. The root gets its CanvasGroup early and
 * the panel component last, when both buttons exist to be handed over. No click is wired here.
 */
#include "game/UI/MissileRewardPopUpBuilder.h"

#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/UI/FitInParent.h"
#include "game/UI/MissileGetRewardButton.h"
#include "game/UI/MissileRewardPopUp.h"
#include "game/UI/UiStyle.h"

namespace game::UI {

namespace ui = engine::ui;
using engine::Color;
using engine::Vec2;
using Transform = engine::scene::Transform;

namespace {

// Rounded rectangles get a corner radius of 0.45 of their shorter side, a little less than a full
// half circle: the 76 x 230 rocket body gets 34.2. Other shapes get 0.
ui::Image& Shape(engine::scene::World& world, Transform& parent, ui::ImageShape shape, Vec2 size, Vec2 at,
                 const Color& color, float turn = 0) {
    const float radius = shape == ui::ImageShape::RoundedRectangle ? std::min(size.x, size.y) * 0.45f : 0;
    return UiStyle::Shape(world, "Shape", parent, shape, size, at, color, radius, turn);
}

// A rocket flying up and to the right, with its flame: the rocket the car carries.
void Rocket(engine::scene::World& world, Transform& parent) {
    // The parts are placed upright in the holder's own coordinates, and the holder's turn of -35
    // degrees leans them all together, so a part can be moved without working out the slant.
    ui::RectTransform& holder = ui::UiFactory::CreateRect(world, "Rocket", parent, {300, 300});
    holder.SetAnchoredPosition({0, 60});
    holder.GetTransform().SetLocalRotation(engine::math::Euler(0, 0, -35));
    Transform& t = holder.GetTransform();
    using S = ui::ImageShape;
    const Color white = Color::FromHex(0xF2F2EE), red = Color::FromHex(0xE8322A),
                flame = Color::FromHex(0xFFC23D), core = Color::FromHex(0xFFF1A8);
    // Parts go from back to front. The flame spans y -205 to -75 and the body's foot is at -115,
    // so the top 40 units of flame lie behind the body and no gap shows.
    Shape(world, t, S::Circle, {90, 130}, {0, -140}, flame);
    Shape(world, t, S::Circle, {50, 80}, {0, -125}, core);
    Shape(world, t, S::Rectangle, {34, 110}, {-52, -60}, red, 12);
    Shape(world, t, S::Rectangle, {34, 110}, {52, -60}, red, -12);
    Shape(world, t, S::RoundedRectangle, {76, 230}, {0, 0}, white);
    Shape(world, t, S::Rectangle, {78, 26}, {0, 40}, red);
    // The nose spans y 60 to 150 and the body ends at 115, so 35 units stick out as the tip.
    Shape(world, t, S::Circle, {76, 90}, {0, 105}, red);
}

} // namespace

MissileRewardPopUp& MissileRewardPopUpBuilder::Build(engine::scene::World& world, Transform& safeArea) {
    ui::RectTransform& popUpRect = ui::UiFactory::CreateRect(world, "MissileRewardPopUp", safeArea);
    popUpRect.Stretch();
    // PopUp::Awake looks for this group on the same object, so it must be there before the panel
    // component is added.
    popUpRect.GetGameObject().AddComponent<ui::CanvasGroup>();
    Transform& popUp = popUpRect.GetTransform();
    ui::Image& dim = ui::UiFactory::CreateImage(world, "Dim", popUp, {100, 100}, {0.02f, 0.03f, 0.08f, 0.6f});
    dim.GetRectTransform()->Stretch();

    ui::Image& card = UiStyle::RoundedPanel(world, "Card", popUp, {860, 1040}, 56);
    card.GetRectTransform()->SetAnchoredPosition({0, 40});
    Transform& c = card.GetTransform();
    ui::Text& title = UiStyle::Label(world, "Title", c, {800, 130}, "ROCKETS", 96, UiStyle::Title);
    title.SetOutline(UiStyle::Ink, 8);
    UiStyle::Place(*title.GetRectTransform(), {0.5f, 1}, {0, -40});
    Rocket(world, c);
    ui::Text& line =
        UiStyle::Label(world, "What", c, {760, 130}, "Homing rockets on your car\nfor the next stage", 46);
    UiStyle::Place(*line.GetRectTransform(), {0.5f, 0}, {0, 250});

    // The downcast holds because the factory passed in adds a MissileGetRewardButton; change the
    // two together.
    auto& get = static_cast<MissileGetRewardButton&>(
        UiStyle::TextButton(world, "GetButton", c, {560, 170}, "GET FREE", UiStyle::Start,
                            [](engine::scene::GameObject& o) -> DefaultTextReactiveButton& {
                                return o.AddComponent<MissileGetRewardButton>();
                            }));
    engine::scene::GameObject& getObject = get.GetGameObject();
    ui::Text& getLabel = *get.Label();
    UiStyle::Place(*getObject.GetComponent<ui::RectTransform>(), {0.5f, 0}, {0, 60});
    getLabel.SetFontSize(72);
    getLabel.GetRectTransform()->SetSizeDelta({MissileGetRewardButton::FreeLabelWidth, 170});
    // the video icon: a rounded screen with a play mark, left of "GET"
    ui::Image& icon = Shape(world, getObject.GetTransform(), ui::ImageShape::RoundedRectangle, {110, 84},
                            {-150, 0}, UiStyle::Ink);
    // Replaces the radius of 37.8 that Shape worked out (0.45 of 84) with a flatter screen corner.
    icon.SetCornerRadius(18);
    UiStyle::Label(world, "Play", icon.GetTransform(), {110, 84}, ">", 60, Color::White());
    // The play mark is a child of the icon, so the button needs just the icon's object to switch
    // both.
    get.SetVideoIcon(&icon.GetGameObject());

    DefaultTextReactiveButton& close =
        UiStyle::TextButton(world, "CloseButton", c, {120, 120}, "X", UiStyle::Muted);
    // Used for the button's offset and again in the card's margin below, so the two stay in step
    // when it changes.
    const float closeOverhang = 30; // the close button sits out over the card's corner
    UiStyle::Place(*close.GetGameObject().GetComponent<ui::RectTransform>(), {1, 1},
                   {closeOverhang, closeOverhang});
    // a wide window is shorter than the card: it shrinks, keeping room for the close button
    card.GetGameObject().AddComponent<FitInParent>().SetMargin(FitInParent::DefaultMargin + closeOverhang);

    auto& panel = popUpRect.GetGameObject().AddComponent<MissileRewardPopUp>();
    panel.SetProceedButton(&close);
    panel.SetGetButton(&get);
    return panel;
}

} // namespace game::UI

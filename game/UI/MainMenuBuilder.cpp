/*
 * Creates the menu's object tree in code and wires the finished pieces into one pop-up component.
 * Build makes the canvas and safe area, then the countdown, the menu with its progress panel,
 * sound switch and bottom buttons, and last the money view. The order of creation matters, because
 * later siblings draw over earlier ones. Texts such as "STAGE 1" or "3..." are only starting
 * values, overwritten by the views once they have data. The pop-up gets its services and the
 * joystick separately, not from here.
 */
#include "game/UI/MainMenuBuilder.h"

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/UI/DefaultTextReactiveButton.h"
#include "game/UI/FitInParent.h"
#include "game/UI/LevelProgressViewElement.h"
#include "game/UI/LevelsProgressView.h"
#include "game/UI/MainMenuUIPopUp.h"
#include "game/UI/MissileBoosterDefaultReactiveButton.h"
#include "game/UI/PopUpsParent.h"
#include "game/UI/PreparationCooldownViewUI.h"
#include "game/UI/ScoreViewsBuilder.h"
#include "game/UI/SoundSwitcher.h"
#include "game/UI/UiStyle.h"

namespace game::UI {

namespace ui = engine::ui;
using engine::Color;
using engine::Vec2;
using Transform = engine::scene::Transform;

namespace {

// Anchor points as fractions of the parent, with y pointing up; the offsets given to Place beside
// them are therefore negative to go down from the top and positive to go up from the bottom.
constexpr Vec2 Top{0.5f, 1}, Bottom{0.5f, 0};

// A level number in a round badge at the end of the progress row.
ui::Text& LevelBadge(engine::scene::World& world, const std::string& name, Transform& row, float x,
                     const Color& color) {
    ui::Image& badge = ui::UiFactory::CreateImage(world, name, row, {104, 104}, color);
    badge.SetShape(ui::ImageShape::Circle);
    // The badge is decoration and must not catch taps meant for something else.
    badge.SetRaycastTarget(false);
    badge.GetRectTransform()->SetAnchoredPosition({x, 0});
    return UiStyle::Label(world, name + " Number", badge.GetTransform(), {104, 104}, "1", 52);
}

LevelsProgressView& BuildProgress(engine::scene::World& world, Transform& menu) {
    ui::Image& panel = UiStyle::RoundedPanel(world, "StagePanel", menu, {960, 330}, 48);
    UiStyle::Place(*panel.GetRectTransform(), Top, {0, -36});
    Transform& p = panel.GetTransform();

    ui::Text& stage = UiStyle::Label(world, "StageTitle", p, {900, 150}, "STAGE 1", 112, UiStyle::Title);
    stage.SetOutline(UiStyle::Ink, 8);
    UiStyle::Place(*stage.GetRectTransform(), Top, {0, -22});

    ui::RectTransform& row = ui::UiFactory::CreateRect(world, "ProgressRow", p, {920, 110});
    UiStyle::Place(row, Bottom, {0, 36});
    // The badges' centres at -400 and 400 leave their outer edges at 452 from the middle, inside
    // the row's half width of 460.
    ui::Text& current = LevelBadge(world, "CurrentLevel", row.GetTransform(), -400, UiStyle::Accent);
    ui::Text& next = LevelBadge(world, "NextLevel", row.GetTransform(), 400, UiStyle::Muted);

    std::vector<LevelProgressViewElement*> markers;
    const float size = 52, step = 64;
    for (int i = 0; i < MainMenuBuilder::StageMarkers; ++i) {
        // The grey is what a marker shows until the first OnLevelPrepared paints it.
        ui::Image& marker =
            ui::UiFactory::CreateImage(world, "StageMarker " + std::to_string(i + 1), row.GetTransform(),
                                       {size, size}, {0.5f, 0.5f, 0.5f, 1});
        marker.SetShape(ui::ImageShape::RoundedRectangle);
        marker.SetCornerRadius(size * 0.3f);
        marker.SetRaycastTarget(false);
        // the bonus stage is a circle: it plays differently
        if (i == MainMenuBuilder::StageMarkers - 1)
            marker.SetShape(ui::ImageShape::Circle);
        // 4.5 is half of StageMarkers - 1, so the ten markers are centred: they run from -288 to
        // 288, and with half a marker (26) they end at 314, short of the badges, which begin at
        // 348. Another StageMarkers needs another middle value, and the badges may need to move.
        marker.GetRectTransform()->SetAnchoredPosition({(i - 4.5f) * step, 0});
        markers.push_back(&marker.GetGameObject().AddComponent<LevelProgressViewElement>());
    }
    auto& view = panel.GetGameObject().AddComponent<LevelsProgressView>();
    // The labels go in by position, in the order of the Labels struct: current level, next level,
    // stage title. All three are the same type, so a swap would still compile.
    view.Init({&current, &next, &stage}, markers);
    view.SetColors(Color::FromHex(0x3DDC6A), Color::FromHex(0xFF4747), Color::FromHex(0x6B7385));
    return view;
}

SoundSwitcher& BuildSoundSwitcher(engine::scene::World& world, Transform& menu) {
    ui::Button& button =
        ui::UiFactory::CreateButton(world, "SoundSwitcher", menu, {132, 132}, {}, UiStyle::Panel);
    // The face is needed as an Image to be shaped; the cast relies on CreateButton using an Image
    // as the button's target graphic.
    auto& face = *static_cast<ui::Image*>(button.TargetGraphic());
    face.SetShape(ui::ImageShape::Circle);
    UiStyle::Place(*face.GetRectTransform(), {1, 1}, {-36, -400});
    Transform& t = button.GetTransform();
    ui::Image& ring = ui::UiFactory::CreateImage(world, "Ring", t, {132, 132}, UiStyle::PanelEdge);
    ring.SetShape(ui::ImageShape::Ring);
    ring.SetBorderWidth(5);
    ring.SetRaycastTarget(false);
    // each picture is an image (switched on and off with the state) holding its note
    auto picture = [&](const std::string& name, const Color& color) -> ui::Image& {
        // The holder is fully transparent: it only groups what is drawn inside it, so switching
        // this one object also switches its children.
        ui::Image& holder = ui::UiFactory::CreateImage(world, name, t, {132, 132}, {0, 0, 0, 0});
        holder.SetRaycastTarget(false);
        UiStyle::Label(world, name + " Note", holder.GetTransform(), {132, 132}, "\u266A", 76, color);
        return holder;
    };
    ui::Image& onPicture = picture("WhenOn", UiStyle::Start);
    ui::Image& offPicture = picture("WhenOff", UiStyle::Muted);
    // The bar is a child of the "off" picture, so it comes and goes with it; turned by 45 degrees,
    // it strikes through the note.
    ui::Image& bar = ui::UiFactory::CreateImage(world, "Bar", offPicture.GetTransform(), {112, 12},
                                                Color::FromHex(0xFF4747));
    bar.SetShape(ui::ImageShape::RoundedRectangle);
    bar.SetCornerRadius(6);
    bar.SetRaycastTarget(false);
    bar.GetTransform().SetLocalRotation(engine::math::Euler(0, 0, 45));
    button.GetGameObject().AddComponent<ui::CanvasGroup>();
    auto& switcher = button.GetGameObject().AddComponent<SoundSwitcher>();
    switcher.SetImages(&onPicture, &offPicture);
    // The qualified name calls the base class's Handle directly, without virtual dispatch, so an
    // override in SoundSwitcher would not run here. The images must be set before this call for it
    // to have pictures to work on.
    switcher.SwitcherDefaultReactiveButton::Handle(true);
    return switcher;
}

} // namespace

MainMenuUIPopUp& MainMenuBuilder::Build(engine::scene::World& world) {
    ui::Canvas& canvas = ui::UiFactory::CreateCanvas(world, "PopUps", SortingOrder);
    canvas.GetGameObject().AddComponent<PopUpsParent>();
    ui::RectTransform& safe = ui::UiFactory::CreateRect(world, "SafeArea", canvas.GetTransform());
    // The safe area's rectangle fills the canvas, and everything below is anchored to it rather
    // than to the canvas itself.
    safe.Stretch();
    safe.GetGameObject().AddComponent<ui::SafeArea>();
    Transform& root = safe.GetTransform();
    ScoreViewsBuilder::BuildSessionNames(world, root); // under the screens: shown in play only

    // the countdown sits outside the menu: it shows while the menu fades away
    ui::Text& countdownText =
        UiStyle::Label(world, "Countdown", root, {700, 280}, "3...", 200, UiStyle::Title);
    countdownText.SetOutline(UiStyle::Ink, 12);
    countdownText.GetRectTransform()->SetAnchoredPosition({0, 230}); // above the car, below the stage panel
    auto& countdown = countdownText.GetGameObject().AddComponent<PreparationCooldownViewUI>();
    countdown.SetText(countdownText);

    ui::RectTransform& menuRect = ui::UiFactory::CreateRect(world, "MainMenuUIPopUp", root);
    // The menu fills the safe area, so the Top and Bottom anchors of its children mean the safe
    // area's edges.
    menuRect.Stretch();
    Transform& menu = menuRect.GetTransform();
    menuRect.GetGameObject().AddComponent<ui::CanvasGroup>();

    LevelsProgressView& progress = BuildProgress(world, menu);
    BuildSoundSwitcher(world, menu);

    // START with SHOP and ROCKETS beside it, drawn 1060 wide (the rockets' badge reaches past their
    // button): the row shrinks as a whole on a phone narrower than that, never cutting a button off
    ui::RectTransform& row = ui::UiFactory::CreateRect(world, "BottomButtons", menu, {1060, 360});
    UiStyle::Place(row, Bottom, {0, 0});
    row.GetGameObject().AddComponent<FitInParent>().SetMargin(8);
    Transform& buttons = row.GetTransform();

    DefaultTextReactiveButton& start =
        UiStyle::TextButton(world, "StartButton", buttons, {600, 190}, "START", UiStyle::Start);
    UiStyle::Place(*start.GetGameObject().GetComponent<ui::RectTransform>(), Bottom, {0, 150});
    if (ui::Text* label = start.Label())
        label->SetFontSize(104);

    DefaultTextReactiveButton& shop =
        UiStyle::TextButton(world, "ShopButton", buttons, {170, 170}, "SHOP", UiStyle::Accent);
    UiStyle::Place(*shop.GetGameObject().GetComponent<ui::RectTransform>(), Bottom, {-420, 160});
    // Inactive until the menu finds both that the tutorial has been seen and that a shop is
    // available.
    shop.GetGameObject().SetActive(false);
    // The lambda has TextButton add the missile button type as the button's component, and that is
    // what makes the downcast valid. Without it the cast would refer to an object of another type.
    auto& missiles = static_cast<MissileBoosterDefaultReactiveButton&>(UiStyle::TextButton(
        world, "MissilesRewardButton", buttons, {170, 170}, "ROCKETS", Color::FromHex(0xFF8A3D),
        [](engine::scene::GameObject& o) -> DefaultTextReactiveButton& {
            return o.AddComponent<MissileBoosterDefaultReactiveButton>();
        }));
    if (ui::Text* label = missiles.Label())
        label->SetFontSize(40);
    engine::scene::GameObject& missilesObject = missiles.GetGameObject();
    UiStyle::Place(*missilesObject.GetComponent<ui::RectTransform>(), Bottom, {420, 160});
    // the free loads left, on a red badge at the button's top right corner
    ui::Image& badge = ui::UiFactory::CreateImage(world, "FreeMissilesBadge", missilesObject.GetTransform(),
                                                  {76, 76}, Color::FromHex(0xE8322A));
    badge.SetShape(ui::ImageShape::Circle);
    badge.SetRaycastTarget(false);
    badge.GetRectTransform()->SetAnchoredPosition({72, 72});
    ui::Text& freeText = UiStyle::Label(world, "FreeMissilesText", badge.GetTransform(), {76, 76}, "2", 48);
    // The number is a child of the badge, so hiding the badge object hides both.
    missiles.SetParts(&freeText, &badge.GetGameObject());
    missilesObject.SetActive(false);

    ScoreViewsBuilder::BuildMoneyView(world, root); // outside the menu: the menu shows and hides it

    // Added last, when the pieces it refers to exist. The proceed button has to be set before the
    // pop-up's Start, which hooks up the click.
    auto& popUp = menuRect.GetGameObject().AddComponent<MainMenuUIPopUp>();
    popUp.SetProceedButton(&start);
    // Positional again: the shop and missile buttons are both taken as DefaultReactiveButton
    // pointers, so their order here decides which is which.
    popUp.SetParts({&countdown, &progress, &shop, &missiles});

    return popUp;
}

// Relies on the menu staying a direct child of the safe area, as Build leaves it; the parent is
// dereferenced without a check.
engine::scene::Transform& MainMenuBuilder::ScreensRoot(MainMenuUIPopUp& menu) {
    return *menu.GetTransform().Parent();
}

} // namespace game::UI

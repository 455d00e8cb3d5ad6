/*
 * Assembles the test ad's screen from UI objects and hands the finished pieces to the TestAdCard
 * that runs it. The screen holds the backdrop and the safe area side by side, and the card with
 * its contents hangs under the safe area. The TestAdCard component sits on the canvas and not on
 * the screen, so hiding the screen between ads does not deactivate the object that carries it.
 * Build itself calls neither Init nor Inject, and Present shows nothing until Init has run.
 */
#include "game/Integrations/TestAdCardBuilder.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FillGeometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/Integrations/TestAdCard.h"

namespace game::Integrations {

namespace ui = engine::ui;
using engine::Color;

namespace {

// Labels give up their raycast target, so one lying over a button cannot swallow the button's
// press.
ui::Text& Label(engine::scene::World& world, const char* name, engine::scene::Transform& parent,
                engine::Vec2 size, const std::string& text, float fontSize, const Color& color) {
    ui::Text& label = ui::UiFactory::CreateText(world, name, parent, size, text, fontSize);
    label.SetColor(color);
    label.SetRaycastTarget(false);
    return label;
}

// Uses one point as both anchor and pivot, so the offset is the gap between matching edges of
// parent and rect. With {1, 1} and {-25, -25} the rect's top right corner sits 25 units inside the
// parent's top right corner.
void Place(ui::RectTransform& rect, engine::Vec2 anchor, engine::Vec2 offset) {
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(offset);
}

} // namespace

TestAdCard& TestAdCardBuilder::Build(engine::scene::World& world) {
    const Color ink{0.10f, 0.10f, 0.12f, 1}, paper{0.97f, 0.95f, 0.88f, 1}, stripe{0.98f, 0.76f, 0.16f, 1};
    ui::Canvas& canvas = ui::UiFactory::CreateCanvas(world, "TestAdCanvas", SortingOrder);
    ui::RectTransform& screen = ui::UiFactory::CreateRect(world, "TestAdScreen", canvas.GetTransform());
    screen.Stretch();
    // the whole window, not only the safe area: nothing under the card may take a pointer
    ui::Image& backdrop =
        ui::UiFactory::CreateImage(world, "Backdrop", screen.GetTransform(), {100, 100}, {0, 0, 0, 0.92f});
    backdrop.GetRectTransform()->Stretch();
    ui::RectTransform& safe = ui::UiFactory::CreateRect(world, "SafeArea", screen.GetTransform());
    safe.Stretch();
    safe.GetGameObject().AddComponent<ui::SafeArea>();

    ui::Image& card = ui::UiFactory::CreateImage(world, "Card", safe.GetTransform(), {860, 860}, paper);
    card.SetShape(ui::ImageShape::RoundedRectangle);
    card.SetCornerRadius(40);
    card.SetRaycastTarget(false);
    engine::scene::Transform& c = card.GetTransform();
    ui::Image& band = ui::UiFactory::CreateImage(world, "Band", c, {860, 170}, stripe);
    band.SetShape(ui::ImageShape::RoundedRectangle);
    band.SetCornerRadius(40);
    band.SetRaycastTarget(false);
    Place(*band.GetRectTransform(), {0.5f, 1}, {0, 0});
    ui::Text& title = Label(world, "Title", c, {560, 170}, "TEST AD", 96, ink);
    // Shifted 80 left to clear the close button: in the 860 wide card the title spans 70 to 630,
    // and the button, 150 wide and 25 in from the right, starts at 685.
    Place(*title.GetRectTransform(), {0.5f, 1}, {-80, 0});
    ui::Text& body = Label(world, "Explanation", c, {760, 300},
                           "This is a test ad of the game's own test ad network.\n"
                           "It is not a real ad and comes from no server.\n"
                           "Watch it to the end to get the reward.",
                           40, ink);
    body.SetWrap(true);
    Place(*body.GetRectTransform(), {0.5f, 1}, {0, -200});
    ui::Text& placement = Label(world, "Placement", c, {760, 60}, "", 34, {0.35f, 0.35f, 0.40f, 1});
    Place(*placement.GetRectTransform(), {0.5f, 1}, {0, -510});
    ui::Text& countdown = Label(world, "Countdown", c, {760, 100}, "Reward in 5", 64, ink);
    Place(*countdown.GetRectTransform(), {0.5f, 0}, {0, 130});
    ui::Image& track = ui::UiFactory::CreateImage(world, "ProgressTrack", c, {700, 36}, {0, 0, 0, 0.15f});
    track.SetShape(ui::ImageShape::RoundedRectangle);
    // Half the track's height of 36, which makes its ends full half circles.
    track.SetCornerRadius(18);
    track.SetRaycastTarget(false);
    Place(*track.GetRectTransform(), {0.5f, 0}, {0, 70});
    ui::Image& progress = ui::UiFactory::CreateImage(world, "Progress", track.GetTransform(), {700, 36},
                                                     {0.22f, 0.70f, 0.36f, 1});
    progress.SetRaycastTarget(false);
    progress.SetFillMethod(ui::FillMethod::Horizontal);
    progress.SetFillAmount(0);
    progress.GetRectTransform()->Stretch();

    ui::Button& close = ui::UiFactory::CreateButton(world, "CloseButton", c, {150, 120}, "", ink);
    Place(*close.GetGameObject().GetComponent<ui::RectTransform>(), {1, 1}, {-25, -25});
    Label(world, "CloseLabel", close.GetTransform(), {150, 120}, "X", 64, paper);

    auto& ad = canvas.GetGameObject().AddComponent<TestAdCard>();
    // Filled by position, in the order Parts declares its fields. Countdown and placement are both
    // Text, so swapping them would still compile and put each text in the other's place.
    ad.SetParts({&screen.GetGameObject(), &countdown, &placement, &progress, &close});
    return ad;
}

} // namespace game::Integrations

/*
 * Assembles the tutorial overlay from UI objects and returns the component that runs it. Build
 * makes a transparent root that takes no input, a dimming image and a card, then walks the Slides
 * table: a row becomes one slide with a title, a drawing, a text and a page number. The drawings
 * are put together from plain shapes by the picture functions, which place their parts in the
 * coordinates of the art rect they receive. The button comes last, and Init then ties the canvas
 * groups and the button to the service.
 */
#include "game/TutorialLogic/TutorialBuilder.h"

#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/TutorialLogic/TutorialService.h"
#include "game/UI/DefaultTextReactiveButton.h"
#include "game/UI/FitInParent.h"
#include "game/UI/UiStyle.h"

#include <cmath>
#include <functional>

namespace game::TutorialLogic {

namespace ui = engine::ui;
using engine::Color;
using engine::Vec2;
using game::UI::DefaultTextReactiveButton;
using game::UI::UiStyle;
using Transform = engine::scene::Transform;

namespace {

// Puts size and position ahead of colour and shape, and lets circles and plain rectangles leave
// the radius out.
ui::Image& Shape(engine::scene::World& world, const std::string& name, Transform& parent, Vec2 size, Vec2 at,
                 const Color& color, ui::ImageShape shape, float radius = 0) {
    return UiStyle::Shape(world, name, parent, shape, size, at, color, radius);
}

// A little car seen from the side: body, cabin, two wheels.
void Car(engine::scene::World& world, Transform& parent, Vec2 at, float tilt) {
    // Every part is a child of this rect, so the single rotation tilts the whole car and `at`
    // moves it as one piece.
    ui::RectTransform& car = ui::UiFactory::CreateRect(world, "Car", parent, {200, 120});
    car.SetAnchoredPosition(at);
    car.GetTransform().SetLocalRotation(engine::math::Euler(0, 0, tilt));
    Transform& t = car.GetTransform();
    Shape(world, "Cabin", t, {100, 56}, {-6, 34}, Color::FromHex(0xFFC94D), ui::ImageShape::RoundedRectangle,
          18);
    Shape(world, "Window", t, {70, 30}, {-6, 36}, Color::FromHex(0x9FE3FF), ui::ImageShape::RoundedRectangle,
          10);
    Shape(world, "Body", t, {200, 60}, {0, 0}, Color::FromHex(0xFF5A4D), ui::ImageShape::RoundedRectangle,
          24);
    // The wheel centres lie at y -30, the lower edge of the 60 high body, so half of each wheel
    // shows below it.
    for (float x : {-58.0f, 58.0f}) {
        Shape(world, "Wheel", t, {52, 52}, {x, -30}, Color::FromHex(0x1E2233), ui::ImageShape::Circle);
        Shape(world, "Hub", t, {20, 20}, {x, -30}, Color::FromHex(0xC8CDD8), ui::ImageShape::Circle);
    }
}

void SteerPicture(engine::scene::World& world, Transform& art) {
    Shape(world, "Base", art, {250, 250}, {0, 0}, {1, 1, 1, 0.25f}, ui::ImageShape::Circle);
    Shape(world, "BaseRing", art, {250, 250}, {0, 0}, {1, 1, 1, 0.8f}, ui::ImageShape::Ring)
        .SetBorderWidth(8);
    // Off centre, to the right and up, as a stick looks while it is being dragged.
    Shape(world, "Knob", art, {110, 110}, {70, 30}, UiStyle::Accent, ui::ImageShape::Circle);
    UiStyle::Label(world, "Left", art, {120, 120}, "\u25C0", 70, UiStyle::Title)
        .GetRectTransform()
        ->SetAnchoredPosition({-230, 0});
    UiStyle::Label(world, "Right", art, {120, 120}, "\u25B6", 70, UiStyle::Title)
        .GetRectTransform()
        ->SetAnchoredPosition({230, 0});
}

void JumpPicture(engine::scene::World& world, Transform& art) {
    Shape(world, "TileLeft", art, {190, 40}, {-170, -120}, Color::White(), ui::ImageShape::RoundedRectangle,
          10);
    Shape(world, "TileRight", art, {190, 40}, {170, -120}, Color::White(), ui::ImageShape::RoundedRectangle,
          10);
    Shape(world, "Water", art, {150, 40}, {0, -140}, Color::FromHex(0x2C8CD8),
          ui::ImageShape::RoundedRectangle, 10);
    // the path of the hop: up from the left tile, over the gap, down onto the right one
    for (int i = 0; i < 9; ++i) {
        // A parabola with t running from -1 to 1: i = 0 gives x -230, y -70 above the left tile; i
        // = 2 gives t -0.5, x -115, y 42.5; the top at i = 4 would be x 0, y 80. The steps i = 3,
        // 4 and 5 fall within 90 of the middle and are skipped, which leaves six dots.
        float t = (i - 4) / 4.0f, x = t * 230, y = -70 + 150 * (1 - t * t);
        if (std::abs(x) > 90) // the car hides the top of the arc
            Shape(world, "Arc", art, {16, 16}, {x, y}, {1, 1, 1, 0.75f}, ui::ImageShape::Circle);
    }
    Car(world, art, {0, 95}, -6);
}

// A flat-topped hexagon of circumradius r: three r x (sqrt 3) r rectangles turned by 0, 60 and 120 degrees
// cover it exactly (each joins two opposite pairs of its corners). Opaque colours only: the three overlap.
void Hex(engine::scene::World& world, Transform& parent, Vec2 at, float r, const Color& color) {
    // For r = 62 each part is 62 x 107.4, so its corners lie at (31, 53.7) from the centre, which
    // is 62 away: exactly on the hexagon's corners. The enclosing rect is 2r on both sides, the
    // width from corner to corner.
    ui::RectTransform& hex = ui::UiFactory::CreateRect(world, "Tile", parent, {2 * r, 2 * r});
    hex.SetAnchoredPosition(at);
    for (float angle : {0.0f, 60.0f, 120.0f})
        Shape(world, "Part", hex.GetTransform(), {r, r * 1.7320508f}, {0, 0}, color,
              ui::ImageShape::Rectangle)
            .GetTransform()
            .SetLocalRotation(engine::math::Euler(0, 0, angle));
}

void TilesPicture(engine::scene::World& world, Transform& art) {
    const Color white = Color::White(), red = Color::FromHex(0xFF4747), deep = Color::FromHex(0xA82C3A);
    struct Tile {
        float x = 0;
        Color color;
        float r = 0;
    };
    // clean, touched, red, sinking, clean: the tile's road from left to right
    const Tile tiles[] = {
        {-250, white, 62}, {-125, red, 62}, {0, red, 50}, {125, deep, 34}, {250, white, 62}};
    // A full tile is 2 * 62 = 124 wide and the centres are 125 apart, so neighbours almost touch.
    // The smaller radii 50 and 34 make a tile look as if it were going down.
    for (const Tile& tile : tiles)
        Hex(world, art, {tile.x, -70}, tile.r, tile.color);
    // Placed about midway between the first two tiles, as if driving from the clean one onto the
    // one that has turned red.
    Car(world, art, {-190, 50}, 0);
    // Shares x 125 with the dark, smallest tile and points down at it.
    UiStyle::Label(world, "Arrow", art, {140, 90}, "\u25BC", 60, red)
        .GetRectTransform()
        ->SetAnchoredPosition({125, 40});
}

// One row of the table. The title also goes into the slide object's name, and `picture` is called
// without a check, so a row must give a function.
struct Slide {
    const char* title;
    const char* body;
    void (*picture)(engine::scene::World&, Transform&);
};

// The order of the rows is the order of showing. Build takes its count from this array, so an
// added row brings its own slide and corrects the "1 / 3" page labels without further changes.
const Slide Slides[] = {
    {"STEER", "Your car drives by itself.\nDrag anywhere to steer,\nor use the arrow keys / A and D.",
     &SteerPicture},
    {"JUMP", "Tap the screen or press Space\nto hop over holes and bumps.", &JumpPicture},
    {"SINKING TILES",
     "Tiles turn red when touched\nand sink into the water.\nKnock the bots off - don't fall!",
     &TilesPicture},
};

} // namespace

// Creates everything under `parent` and returns a reference to a component of the overlay object,
// so the reference is good only as long as that object lives. Nothing is shown until ShowTutorial
// is called on it.
TutorialService& TutorialBuilder::Build(engine::scene::World& world, Transform& parent) {
    ui::RectTransform& overlay = ui::UiFactory::CreateRect(world, "Tutorial", parent);
    overlay.Stretch();
    auto& main = overlay.GetGameObject().AddComponent<ui::CanvasGroup>();
    // These three values are the closed state: TutorialService::IsOpen reads the last two, and
    // ShowTutorial raises all three.
    main.SetAlpha(0);
    main.SetInteractable(false);
    main.SetBlocksRaycasts(false);
    Transform& t = overlay.GetTransform();

    ui::Image& dim = ui::UiFactory::CreateImage(world, "Dim", t, {100, 100}, {0.02f, 0.03f, 0.08f, 0.72f});
    dim.GetRectTransform()->Stretch(); // takes every touch while the tutorial is open

    ui::Image& card = UiStyle::RoundedPanel(world, "Card", t, {900, 940}, 56, {0.10f, 0.14f, 0.27f, 0.97f});
    card.GetGameObject().AddComponent<game::UI::FitInParent>(); // short wide windows
    Transform& c = card.GetTransform();

    std::vector<ui::CanvasGroup*> slides;
    const int count = int(std::size(Slides));
    for (int i = 0; i < count; ++i) {
        ui::RectTransform& slide =
            ui::UiFactory::CreateRect(world, std::string("Slide ") + Slides[i].title, c);
        slide.Stretch();
        auto& group = slide.GetGameObject().AddComponent<ui::CanvasGroup>();
        // Every slide starts transparent, the first one too: the service's index starts before it,
        // and the first step fades it in. The slides lie over one another on the card, so only
        // alpha decides which is seen.
        group.SetAlpha(0);
        Transform& s = slide.GetTransform();
        ui::Text& title = UiStyle::Label(world, "Title", s, {840, 120}, Slides[i].title, 88, UiStyle::Title);
        title.SetOutline(UiStyle::Ink, 6);
        UiStyle::Place(*title.GetRectTransform(), {0.5f, 1}, {0, -36});
        ui::RectTransform& art = ui::UiFactory::CreateRect(world, "Picture", s, {760, 340});
        art.SetAnchoredPosition({0, 150});
        Slides[i].picture(world, art.GetTransform());
        ui::Text& body = UiStyle::Label(world, "Body", s, {820, 230}, Slides[i].body, 44);
        body.SetOutline(UiStyle::Ink, 0);
        body.GetRectTransform()->SetAnchoredPosition({0, -150});
        ui::Text& page =
            UiStyle::Label(world, "Page", s, {200, 60}, std::to_string(i + 1) + " / " + std::to_string(count),
                           36, UiStyle::Muted);
        page.SetOutline(UiStyle::Ink, 0);
        UiStyle::Place(*page.GetRectTransform(), {0.5f, 0}, {0, 190});
        // The position in this list is the index the service counts through, so it has to follow
        // the table's order.
        slides.push_back(&group);
    }

    DefaultTextReactiveButton& next =
        UiStyle::TextButton(world, "NextButton", c, {440, 140}, "NEXT", UiStyle::Start);
    UiStyle::Place(*next.GetGameObject().GetComponent<ui::RectTransform>(), {0.5f, 0}, {0, 44});

    // Added only after the slides and the button exist, because Init takes them all at once and
    // subscribes to the button.
    auto& tutorial = overlay.GetGameObject().AddComponent<game::TutorialLogic::TutorialService>();
    tutorial.Init(main, slides, next);
    return tutorial;
}

} // namespace game::TutorialLogic

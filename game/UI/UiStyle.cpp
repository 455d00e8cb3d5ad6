/*
 * Builds the common pieces of a screen in code: each builder asks UiFactory for an object under
 * the given parent, styles it, and returns a reference so that the caller can place or change it
 * further. Shapes, panels and labels refuse the pointer, so they never block a button beneath
 * them. TextButton stacks several such pieces on one engine button, and the order in which it
 * creates and rewires them matters.
 */
#include "game/UI/UiStyle.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h" // Button.h reads its target graphic inline
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/UI/DefaultTextReactiveButton.h"

#include <algorithm>

namespace game::UI {

namespace ui = engine::ui;

// With both anchors on one point the rect keeps its own size instead of stretching with the
// parent. Since the pivot matches, anchor (1, 1) with offset (-20, -20) puts the rect's top right
// corner 20 units inside the parent's.
void UiStyle::Place(ui::RectTransform& rect, engine::Vec2 anchor, engine::Vec2 offset) {
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(offset);
}

ui::Image& UiStyle::Shape(engine::scene::World& world, const std::string& name,
                          engine::scene::Transform& parent, ui::ImageShape shape, engine::Vec2 size,
                          engine::Vec2 at, const engine::Color& color, float cornerRadius, float turn) {
    ui::Image& image = ui::UiFactory::CreateImage(world, name, parent, size, color);
    image.SetShape(shape);
    image.SetCornerRadius(cornerRadius);
    image.SetRaycastTarget(false);
    image.GetRectTransform()->SetAnchoredPosition(at);
    if (turn != 0)
        image.GetTransform().SetLocalRotation(engine::math::Euler(0, 0, turn));
    return image;
}

ui::Image& UiStyle::RoundedPanel(engine::scene::World& world, const std::string& name,
                                 engine::scene::Transform& parent, engine::Vec2 size, float radius,
                                 const engine::Color& color) {
    ui::Image& panel = ui::UiFactory::CreateImage(world, name, parent, size, color);
    panel.SetShape(ui::ImageShape::RoundedRectangle);
    panel.SetCornerRadius(radius);
    panel.SetRaycastTarget(false);
    // The edge is a child stretched over the panel, so it follows the panel if that is resized
    // later; the shared radius keeps the two corners aligned.
    ui::Image& edge =
        ui::UiFactory::CreateImage(world, name + " Edge", panel.GetTransform(), size, PanelEdge);
    edge.SetShape(ui::ImageShape::RoundedRectangle);
    edge.SetCornerRadius(radius);
    edge.SetBorderWidth(4);
    edge.SetRaycastTarget(false);
    edge.GetRectTransform()->Stretch();
    return panel;
}

ui::Text& UiStyle::Label(engine::scene::World& world, const std::string& name,
                         engine::scene::Transform& parent, engine::Vec2 size, const std::string& text,
                         float fontSize, const engine::Color& color) {
    ui::Text& label = ui::UiFactory::CreateText(world, name, parent, size, text, fontSize);
    label.SetColor(color);
    label.SetRaycastTarget(false);
    // The outline grows with the text but never gets thinner than 2: size 20 gives 1.2, raised to
    // 2, while size 50 gives 3.
    label.SetOutline(Ink, std::max(2.0f, fontSize * 0.06f));
    return label;
}

DefaultTextReactiveButton& UiStyle::TextButton(engine::scene::World& world, const std::string& name,
                                               engine::scene::Transform& parent, engine::Vec2 size,
                                               const std::string& label, const engine::Color& color,
                                               const MakeButton& make) {
    // Taken from the shorter side, so wide buttons keep the same corners: 300 x 100 gives 32.
    float radius = std::min(size.x, size.y) * 0.32f;
    ui::Button& button = ui::UiFactory::CreateButton(world, name, parent, size, {}, color);
    // The cast is unchecked: it holds only while the factory gives its buttons an Image as target
    // graphic.
    ui::Image& face = *static_cast<ui::Image*>(button.TargetGraphic());
    face.SetCornerRadius(radius);
    engine::scene::GameObject& object = button.GetGameObject();
    // the shadow sits under the face: a darker copy, drawn first, a little lower
    ui::Image& shadow =
        ui::UiFactory::CreateImage(world, name + " Shadow", object.GetTransform(), size, {0, 0, 0, 0.35f});
    shadow.SetShape(ui::ImageShape::RoundedRectangle);
    shadow.SetCornerRadius(radius);
    shadow.SetRaycastTarget(false);
    shadow.GetRectTransform()->SetAnchoredPosition({0, -12});
    // Created after the shadow and before the label, because later siblings draw on top.
    ui::Image& top = ui::UiFactory::CreateImage(world, name + " Face", object.GetTransform(), size, color);
    top.SetShape(ui::ImageShape::RoundedRectangle);
    top.SetCornerRadius(radius);
    top.SetRaycastTarget(false);
    face.SetColor({0, 0, 0, 0}); // the button's own image only takes the pointer; the face draws it
    ui::Text& text = Label(world, name + " Label", object.GetTransform(), size, label, size.y * 0.42f);
    // Added before `make` runs, so the reactive button finds the canvas group already on its
    // object.
    object.AddComponent<ui::CanvasGroup>();
    auto& reactive = make ? make(object) : object.AddComponent<DefaultTextReactiveButton>();
    reactive.SetLabel(&text);
    // Whatever the button does to its target graphic now lands on the visible face, not on the
    // transparent image.
    button.SetTargetGraphic(&top);
    return reactive;
}

} // namespace game::UI

/*
 * Builds UI objects by stacking helpers: CreateButton starts from CreateImage, which like
 * CreateText starts from CreateRect, so size and local transform are set in one place. The helpers
 * return references to components on objects created in the given world, so callers have nothing
 * to delete.
 */
#include "engine/ui/UiFactory.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

Canvas& UiFactory::CreateCanvas(scene::World& world, const std::string& name, int sortingOrder) {
    scene::GameObject& object = world.CreateObject(name);
    object.AddComponent<RectTransform>();
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    // Runs ahead of any layout pass; UiSystem::Layout repeats it whenever it lays the canvas out.
    canvas.Apply();
    return canvas;
}

RectTransform& UiFactory::CreateRect(scene::World& world, const std::string& name, scene::Transform& parent,
                                     Vec2 size) {
    scene::GameObject& object = world.CreateObject(name, &parent);
    RectTransform& rt = object.AddComponent<RectTransform>();
    // An identity local transform lets the object take its rotation and scale entirely from the
    // parent.
    object.GetTransform().SetLocalPosition({0, 0, 0});
    object.GetTransform().SetLocalRotation(math::Identity());
    object.GetTransform().SetLocalScale({1, 1, 1});
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition({0, 0});
    return rt;
}

Image& UiFactory::CreateImage(scene::World& world, const std::string& name, scene::Transform& parent,
                              Vec2 size, const Color& color) {
    Image& image = CreateRect(world, name, parent, size).GetGameObject().AddComponent<Image>();
    image.SetColor(color);
    return image;
}

Text& UiFactory::CreateText(scene::World& world, const std::string& name, scene::Transform& parent, Vec2 size,
                            const std::string& text, float fontSize) {
    Text& label = CreateRect(world, name, parent, size).GetGameObject().AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    return label;
}

Button& UiFactory::CreateButton(scene::World& world, const std::string& name, scene::Transform& parent,
                                Vec2 size, const std::string& label, const Color& color) {
    Image& background = CreateImage(world, name, parent, size, color);
    background.SetShape(ImageShape::RoundedRectangle);
    // A quarter of the shorter side: a 200 x 80 button gets a radius of 20.
    background.SetCornerRadius(std::min(size.x, size.y) * 0.25f);
    scene::GameObject& object = background.GetGameObject();
    Button& button = object.AddComponent<Button>();
    button.SetTargetGraphic(&background);
    if (!label.empty()) {
        // The font size follows the height, so a button 80 high gets 36. The label is a child of
        // the button's object and therefore moves, hides and dies with it.
        Text& text = CreateText(world, name + " Label", object.GetTransform(), size, label, size.y * 0.45f);
        text.GetRectTransform()->Stretch();
        text.SetRaycastTarget(false); // the button's own image takes the pointer
    }
    return button;
}

} // namespace engine::ui

#pragma once
// Shortcuts that build common UI objects with the components they need (screens are built by code).
#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <string>

namespace engine::scene {
class World;
class Transform;
} // namespace engine::scene

namespace engine::ui {

class Button;
class Canvas;
class Image;
class RectTransform;
class Text;

class UiFactory {
public:
    // A root object with a RectTransform and a Canvas.
    static Canvas& CreateCanvas(scene::World& world, const std::string& name, int sortingOrder = 0);
    // An object with a RectTransform under `parent`, centred, of `size` canvas units.
    static RectTransform& CreateRect(scene::World& world, const std::string& name, scene::Transform& parent,
                                     Vec2 size = {100, 100});
    static Image& CreateImage(scene::World& world, const std::string& name, scene::Transform& parent,
                              Vec2 size, const Color& color = Color::White());
    static Text& CreateText(scene::World& world, const std::string& name, scene::Transform& parent, Vec2 size,
                            const std::string& text, float fontSize = 40);
    // An Image (rounded rectangle) with a Button, and a Text child filling it when `label` is not empty.
    static Button& CreateButton(scene::World& world, const std::string& name, scene::Transform& parent,
                                Vec2 size, const std::string& label = {},
                                const Color& color = Color::White());
};

} // namespace engine::ui

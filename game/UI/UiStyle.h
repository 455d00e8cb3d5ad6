#pragma once
// The look shared by the game's screens: colours, and shortcuts for the pieces every screen is made of
// (rounded panels, outlined labels, game buttons with a drop shadow).
#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <functional>
#include <string>

namespace engine::scene {
class GameObject;
class Transform;
class World;
} // namespace engine::scene
namespace engine::ui {
class Image;
enum class ImageShape;
class RectTransform;
class Text;
} // namespace engine::ui

namespace game::UI {

class DefaultReactiveButton;
class DefaultTextReactiveButton;

struct UiStyle {
    static constexpr engine::Color Panel{0.07f, 0.10f, 0.20f, 0.82f};
    static constexpr engine::Color PanelEdge{1, 1, 1, 0.14f};
    static constexpr engine::Color Title{1.0f, 0.83f, 0.30f, 1};
    static constexpr engine::Color Ink{0.05f, 0.07f, 0.14f, 1};
    static constexpr engine::Color Start{0.22f, 0.80f, 0.42f, 1};
    static constexpr engine::Color Accent{0.25f, 0.72f, 1.0f, 1};
    static constexpr engine::Color Muted{0.55f, 0.60f, 0.70f, 1};

    // A rounded panel (with a faint edge) anchored at `anchor` with its pivot there too.
    static engine::ui::Image& RoundedPanel(engine::scene::World& world, const std::string& name,
                                           engine::scene::Transform& parent, engine::Vec2 size, float radius,
                                           const engine::Color& color = Panel);
    // A label that takes no pointer, bold white with a dark outline unless coloured otherwise.
    static engine::ui::Text& Label(engine::scene::World& world, const std::string& name,
                                   engine::scene::Transform& parent, engine::Vec2 size,
                                   const std::string& text, float fontSize,
                                   const engine::Color& color = engine::Color::White());
    // A text button of the game (engine button, canvas group, DefaultTextReactiveButton), with a shadow.
    // `make` adds the reactive button (a kind with its own click sound, say); empty: the default kind.
    using MakeButton = std::function<DefaultTextReactiveButton&(engine::scene::GameObject&)>;
    static DefaultTextReactiveButton& TextButton(engine::scene::World& world, const std::string& name,
                                                 engine::scene::Transform& parent, engine::Vec2 size,
                                                 const std::string& label, const engine::Color& color,
                                                 const MakeButton& make = {});
    // One flat shape of a drawn picture (it takes no pointer): centred `at` in its parent, turned by
    // `turn` degrees, its corners rounded by `cornerRadius` canvas units (rounded rectangles).
    static engine::ui::Image& Shape(engine::scene::World& world, const std::string& name,
                                    engine::scene::Transform& parent, engine::ui::ImageShape shape,
                                    engine::Vec2 size, engine::Vec2 at, const engine::Color& color,
                                    float cornerRadius = 0, float turn = 0);
    // Anchors and pivot at the same point of the parent (0..1 each), then the offset from it.
    static void Place(engine::ui::RectTransform& rect, engine::Vec2 anchor, engine::Vec2 offset);
};

} // namespace game::UI

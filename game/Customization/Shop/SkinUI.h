#pragma once
// One shop card: the item's picture, its price with a coin, a lock, a selection frame and, for the
// special kinds, a title on a coloured background ("LEGENDARY", "VIP"). Its button reports the card.
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/Customization/SkinType.h"
#include "game/UI/DefaultReactiveButton.h"

#include <memory>
#include <string>

namespace engine::render {
struct CpuImage;
}
namespace engine::ui {
class Image;
class RectTransform;
class Text;
} // namespace engine::ui

namespace game::Customization {

struct SkinUISetupContext {
    int Id = 0;
    int Price = 0;
    SkinType Type = SkinType::Default;
    bool IsWheels = false;
    std::string Name;                               // shown under the picture
    engine::Color Swatch = engine::Color::White();  // the picture's colour when there is no icon
    std::shared_ptr<engine::render::CpuImage> Icon; // the model drawn (windowed runs), or none
};

class SkinUI : public engine::scene::Component {
public:
    static constexpr engine::Color LegendaryColor{1.0f, 0.78f, 0.28f, 1};
    static constexpr engine::Color VipColor{0.72f, 0.45f, 1.0f, 1};

    struct Parts {
        engine::ui::Image* background = nullptr;
        engine::ui::Image* icon = nullptr;
        engine::ui::Text* name = nullptr;
        engine::ui::Text* price = nullptr;
        engine::ui::Image* coin = nullptr;
        engine::ui::Image* lock = nullptr;
        engine::ui::Image* selection = nullptr;
        engine::ui::Text* title = nullptr;
        game::UI::DefaultReactiveButton* button = nullptr;
    };
    void SetParts(const Parts& parts);

    void Setup(const SkinUISetupContext& context);
    void Select();
    void Unselect();
    void Unlock();
    void Lock();

    int Id() const { return _id; }
    bool IsWheels() const { return _isWheels; }
    bool IsSelected() const;
    bool IsLocked() const;
    game::UI::DefaultReactiveButton* Button() const { return _button.Get(); }
    engine::ui::RectTransform* RectTransform() const;

private:
    engine::scene::Handle<engine::ui::Image> _background, _icon, _coin, _lock, _selection;
    engine::scene::Handle<engine::ui::Text> _name, _price, _title;
    engine::scene::Handle<game::UI::DefaultReactiveButton> _button;
    int _id = 0;
    bool _isWheels = false;
};

} // namespace game::Customization

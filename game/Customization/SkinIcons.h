#pragma once
// The shop cards' pictures, drawn from the real models: once at start-up the model each catalogue entry's
// `Icon` names is rendered offscreen on a neutral background into a sprite of its own (a card's image
// shows it with ui::Image::SetSprite). A renderer that draws no pixels (headless) makes none. The icons
// are found among the world's systems.
#include "engine/render/UiDrawList.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::scene {
class World;
}
namespace engine::render {
class IRenderBackend;
}

namespace game::Customization {

class SkinsContainer;

class SkinIcons {
public:
    static constexpr int IconSize = 128; // pixels of a side

    using Sprite = std::shared_ptr<engine::render::CpuImage>;

    // Renders every entry's icon; false (and no icons) when the backend cannot draw.
    bool Build(engine::scene::World& world, engine::render::IRenderBackend& backend,
               const SkinsContainer& skins);

    // The picture of body / wheel kind `id`; nullptr outside the catalogue or without icons.
    Sprite SkinIcon(int id) const;
    Sprite WheelIcon(int id) const;
    int IconCount() const { return int(_byTemplate.size()); }
    double BuildMilliseconds() const { return _buildMs; }

private:
    Sprite Find(const std::vector<std::string>& icons, int id) const;

    std::map<std::string, Sprite> _byTemplate;
    std::vector<std::string> _skinIcons, _wheelIcons;
    double _buildMs = 0;
};

} // namespace game::Customization

#pragma once
// Surface look shared by many renderers: a display colour, an optional texture, lit or unlit.
// Changing a shared material changes every renderer using it; a renderer's own colour goes in its
// PropertyBlock instead.
#include "engine/core/Color.h"
#include "engine/render/UiDrawList.h"

#include <memory>
#include <string>

namespace engine::render {

struct Material {
    std::string name;
    Color color = Color::White();
    std::shared_ptr<const CpuImage> texture; // sRGB pixels; multiplies the colour
    bool lit = true;                         // unlit: colour reaches the screen unchanged

    static std::shared_ptr<Material> Make(std::string name, const Color& color, bool lit = true) {
        auto m = std::make_shared<Material>();
        m->name = std::move(name);
        m->color = color;
        m->lit = lit;
        return m;
    }
};

using MaterialPtr = std::shared_ptr<Material>;

} // namespace engine::render

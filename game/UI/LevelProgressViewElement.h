#pragma once
// One stage marker of the level progress view: an image coloured as passed, current or still to come.
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"

namespace game::UI {

class LevelProgressViewElement : public engine::scene::Component {
public:
    // The marker's image; by default the one on the same object.
    void SetImage(engine::ui::Image* image) { _image = image; }
    engine::ui::Image* GetImage() const { return _image ? _image.Get() : GetComponent<engine::ui::Image>(); }

    void SetColor(const engine::Color& color) {
        if (auto* image = GetImage())
            image->SetColor(color);
    }

private:
    engine::scene::Handle<engine::ui::Image> _image;
};

} // namespace game::UI

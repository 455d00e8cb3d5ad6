#pragma once
// A game button with a label whose text can be replaced (prices, "FREE", "NEXT").
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"
#include "game/UI/DefaultReactiveButton.h"

#include <string>

namespace game::UI {

class DefaultTextReactiveButton : public DefaultReactiveButton {
public:
    void SetLabel(engine::ui::Text* text) { _text = text; }
    void SetText(const std::string& text);
    engine::ui::Text* Label() const { return _text.Get(); }

private:
    engine::scene::Handle<engine::ui::Text> _text;
};

} // namespace game::UI

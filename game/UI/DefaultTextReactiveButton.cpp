/*
 * Replaces the label's text, and does nothing while no label is set.
 */
#include "game/UI/DefaultTextReactiveButton.h"

#include "engine/ui/Text.h"

namespace game::UI {

void DefaultTextReactiveButton::SetText(const std::string& text) {
    if (auto* label = _text.Get())
        label->SetText(text);
}

} // namespace game::UI

#pragma once
// Common base of the UI's scene components. The layout and drawing passes visit every UI object each
// frame; one cast to this base and a look at the kind replaces a search per component type.
#include "engine/scene/Component.h"

namespace engine::ui {

class UiBehaviour : public scene::Component {
public:
    enum class Kind { RectTransform, Canvas, CanvasGroup, Graphic, RectMask, SafeArea, LayoutGroup };
    Kind UiKind() const { return _uiKind; }

protected:
    explicit UiBehaviour(Kind kind) : _uiKind(kind) {}

private:
    Kind _uiKind;
};

} // namespace engine::ui

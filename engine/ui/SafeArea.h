#pragma once
// Fits its RectTransform to the canvas's safe area every layout pass, so the screens laid out inside it
// keep clear of a phone's notch and rounded corners.
#include "engine/scene/Component.h"

namespace engine::ui {

class Canvas;

class SafeArea : public scene::Component {
public:
    void Apply(const Canvas& canvas);
};

} // namespace engine::ui

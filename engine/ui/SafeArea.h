#pragma once
// Fits its RectTransform to the canvas's safe area every layout pass, so the screens laid out inside it
// keep clear of a phone's notch and rounded corners.
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class Canvas;

class SafeArea : public UiBehaviour {
public:
    SafeArea() : UiBehaviour(Kind::SafeArea) {}

    void Apply(const Canvas& canvas);
};

} // namespace engine::ui

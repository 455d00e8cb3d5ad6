#pragma once
// Fits its RectTransform to the canvas's safe area in each layout pass of the canvas, so the screens laid
// out inside it keep clear of a phone's notch and rounded corners. Its parent is expected to stay where
// it is (the canvas or a full panel): a parent that only moves is not a reason for a new pass.
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class Canvas;

class SafeArea : public UiBehaviour {
public:
    SafeArea() : UiBehaviour(Kind::SafeArea) {}

    void Apply(const Canvas& canvas);

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine::ui

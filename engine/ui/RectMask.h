#pragma once
// Clips the drawing and the pointer hits of everything below it to its own rectangle (axis-aligned, in
// screen pixels): the shop's sliding pages stay inside their window.
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class RectMask : public UiBehaviour {
public:
    RectMask() : UiBehaviour(Kind::RectMask) {}
};

} // namespace engine::ui

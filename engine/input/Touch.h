#pragma once
// One touch as the game sees it in a frame. Positions are drawable pixels, origin at the lower-left corner.
#include "engine/core/Math.h"

namespace engine::input {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0; // the mouse is finger 0 while its left button is down; real fingers are 1, 2, ...
    Vec2 position{0, 0};
    Vec2 deltaPosition{0, 0}; // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

const char* TouchPhaseName(TouchPhase phase);

} // namespace engine::input

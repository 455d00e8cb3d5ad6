#pragma once
// A marker of the arena: a spawn point, the middle point or a corner point.
#include "engine/scene/Component.h"

namespace game::Grid {

class Point : public engine::scene::Component {
public:
    // true while a car occupies or has just been placed on the point
    bool IsBusy = false;
};

} // namespace game::Grid

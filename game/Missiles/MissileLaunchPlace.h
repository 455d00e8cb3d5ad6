#pragma once
// A mounting point for one missile on a car body; its transform gives the loaded missile's place.
#include "engine/scene/Component.h"

namespace game::Missiles {

class MissileLaunchPlace : public engine::scene::Component {};

} // namespace game::Missiles

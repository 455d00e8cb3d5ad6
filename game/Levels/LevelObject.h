#pragma once
// Marks the root of a placeable level object (money pick-ups and groups of them). The preparation
// places one instance per template name of the level and removes them when the next stage is built.
#include "engine/scene/Component.h"

namespace game::Levels {

class LevelObject : public engine::scene::Component {};

} // namespace game::Levels

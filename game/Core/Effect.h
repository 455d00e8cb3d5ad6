#pragma once
// Marks the root of an effect template (a burst of particles, a flash, a sound). It has no behaviour of
// its own: the effect's parts play when it appears and FxManager removes it.
#include "engine/scene/Component.h"

namespace game::Core {

class Effect : public engine::scene::Component {};

} // namespace game::Core

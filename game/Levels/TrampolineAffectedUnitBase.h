#pragma once
// The scene component both trampoline receivers derive from, so a trampoline finds either with one
// component lookup on the collider's object.
#include "engine/scene/Component.h"
#include "game/Levels/ITrampolineAffected.h"

namespace game::Levels {

class TrampolineAffectedUnitBase : public engine::scene::Component, public ITrampolineAffected {};

} // namespace game::Levels

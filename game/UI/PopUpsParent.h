#pragma once
// Marks the object under which the scene's pop-ups live; the composition registers every PopUp below it.
#include "engine/scene/Component.h"

namespace game::UI {

class PopUpsParent : public engine::scene::Component {};

} // namespace game::UI

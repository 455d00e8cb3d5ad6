#pragma once
// Marks the root of a wheel model, so that a body's wheel holders can tell their wheel models apart from
// anything else they carry.
#include "engine/scene/Component.h"

namespace game::Customization {

class WheelSkin : public engine::scene::Component {};

} // namespace game::Customization

#pragma once
// Part of the hit effect: plays the hit sound when the effect appears (through the audio player, so the
// sound switch mutes it like every other effect sound).
#include "engine/scene/Component.h"

namespace game::Missiles {

class MissileHitSound : public engine::scene::Component {
public:
    void Start() override;
};

} // namespace game::Missiles

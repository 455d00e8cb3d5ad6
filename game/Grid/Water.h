#pragma once
// The sea the arena stands in. Its surface lies below the tiles' tops and above the height at which a car
// counts as fallen, so a car that is stopped when it falls is stopped in the water, not hanging over it.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine::scene {
class World;
}

namespace game::Grid {

class Water {
public:
    static constexpr float SurfaceHeight = -0.5f;

    // Puts the renderer's water plane at the surface (nothing without a renderer).
    static void Place(engine::scene::World& world);
    // A one-shot spray of white droplets on the surface above `at`; the object removes itself once its
    // droplets are gone.
    static void Splash(engine::scene::World& world, const engine::Vec3& at);
};

// Removes its object after `seconds` of game time (the splash's life).
class RemoveAfter : public engine::scene::Component {
public:
    explicit RemoveAfter(float seconds) : _left(seconds) {}
    void Update() override;

private:
    float _left;
};

} // namespace game::Grid

#pragma once
// The game's physics layers and the pairs that may touch. Queries ignore the matrix and use a mask
// (bit n = layer n); FloorMask is the only mask the ground rays and wheels use, and no trigger of a car,
// coin or trampoline is on a floor layer, so those triggers never count as floor.
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsWorld.h"

#include <cstdint>

namespace game::Utils {

namespace Layers {
inline constexpr int Default = 0;
// Every tile object is on the floor layer: the solid child that carries the cars belongs to the tile's
// body, and a body's colliders take its object's layer. The tile's tagged trigger `_collider` is on the
// same object, so floor rays that must not see it ask for QueryTriggers::Ignore.
inline constexpr int Floor = 8;
inline constexpr int Car = 10;        // the player's physics sphere
inline constexpr int CarTrigger = 11; // a separate tile-trigger volume, for cars whose body cannot be one
inline constexpr int CarContact = 12; // the player's contact trigger (`TriggerEnterCollider`)
inline constexpr int Bot = 13;        // bot bodies
inline constexpr int Missile = 14;
inline constexpr int Pickup = 15;     // money pick-ups (triggers)
inline constexpr int Trampoline = 16; // trampolines and their wall triggers
inline constexpr int Wall = 17;       // arena decor that cars bump into
// A trampoline's throw volume: apart from its walls, so the bots' wall probe (which hits triggers) never
// reads the volume as a wall; it meets only the player's sphere and the bots' bodies.
inline constexpr int TrampolineThrow = 18;

inline constexpr uint32_t Bit(int layer) {
    return 1u << unsigned(layer);
}
inline constexpr uint32_t FloorMask = Bit(Floor);
} // namespace Layers

// Writes the game's layer matrix into the world (docs/arena-and-car.md lists it): the cars' tile
// triggers meet only the floor; the contact trigger meets bots, walls, trampolines, missiles and default
// objects, never the floor or the car's own colliders; pick-ups meet only the player's sphere, and
// trampoline throw volumes the player's sphere and the bots.
// (Inline so that every area can apply or read it without linking game_Core.)
inline void ApplyLayerMatrix(engine::physics::PhysicsWorld& physics) {
    using namespace Layers;
    // rows that start closed and open only where listed
    for (int layer : {CarTrigger, CarContact})
        for (int other = 0; other < engine::physics::LayerCount; ++other)
            physics.SetLayerCollision(layer, other, false);
    physics.SetLayerCollision(CarTrigger, Floor, true);
    for (int other : {Default, Bot, Wall, Trampoline, Missile})
        physics.SetLayerCollision(CarContact, other, true);
    // pick-ups count for the player alone: only the player's sphere reaches them (no bot, missile or wall)
    for (int other = 0; other < engine::physics::LayerCount; ++other) {
        physics.SetLayerCollision(Pickup, other, other == Car);
        physics.SetLayerCollision(TrampolineThrow, other, other == Car || other == Bot);
    }
    // tiles never meet each other (kinematic, side by side)
    physics.SetLayerCollision(Floor, Floor, false);
}

} // namespace game::Utils

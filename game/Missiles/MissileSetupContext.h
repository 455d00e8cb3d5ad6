#pragma once
// What a missile is launched with: the object it homes in on, its speed (the settings' live holder, read
// anew every physics step, so a changed settings file retunes missiles already in flight) and the time
// after which it goes off by itself.
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace game::Missiles {

struct MissileSetupContext {
    engine::scene::Handle<engine::scene::GameObject> Target;
    const engine::rx::ReactiveProperty<float>* Velocity = nullptr;
    float ExplosionCooldown = 0;
};

} // namespace game::Missiles

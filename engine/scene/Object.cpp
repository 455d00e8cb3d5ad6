#include "engine/scene/Object.h"

namespace engine::scene {

int NextInstanceId() {
    // 1 is reserved (the game's score record uses it), so the shared counter starts at 2.
    static int next = 2;
    return next++;
}

Object::Object() : _instanceId(NextInstanceId()) {}

} // namespace engine::scene

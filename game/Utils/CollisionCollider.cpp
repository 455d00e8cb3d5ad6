/*
 * Passes each collision that begins on to the subscribers of `Collided`.
 */
#include "game/Utils/CollisionCollider.h"

namespace game::Utils {

void CollisionCollider::OnCollisionEnter(const engine::physics::Collision& collision) {
    Collided.OnNext(collision);
}

} // namespace game::Utils

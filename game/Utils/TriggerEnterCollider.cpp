/*
 * Subscribers of `Triggered` receive a pointer to the entering collider itself.
 */
#include "game/Utils/TriggerEnterCollider.h"

namespace game::Utils {

void TriggerEnterCollider::OnTriggerEnter(engine::physics::Collider& other) {
    Triggered.OnNext(&other);
}

} // namespace game::Utils

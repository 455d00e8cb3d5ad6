#include "game/PlayerLogic/Player.h"

#include "engine/di/Scope.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/Core/GridTrigger.h"
#include "game/Missiles/MissileLauncher.h"
#include "game/PlayerLogic/PlayerController.h"
#include "game/Utils/TriggerEnterCollider.h"
#include "game/Vehicle/VehicleBehaviour.h"

namespace game::PlayerLogic {

void Player::Init(PlayerController& playerController, game::Missiles::MissileLauncher& missileLauncher) {
    _playerController = &playerController;
    _missileLauncher = &missileLauncher;
    _scoreData = std::make_unique<game::Core::ScoreData>(1, "Player", true);
}

void Player::Inject(engine::di::Resolver& resolver) {
    Init(resolver.Resolve<PlayerController>(), resolver.Resolve<game::Missiles::MissileLauncher>());
}

void Player::SetParts(engine::physics::Rigidbody* rigidbody, game::Core::GridTrigger* gridTrigger,
                      game::Vehicle::VehicleBehaviour* vehicleBehaviour, engine::scene::Transform* transform,
                      game::Utils::TriggerEnterCollider* triggerCollider) {
    _rigidbody = rigidbody;
    _gridTrigger = gridTrigger;
    _vehicleBehaviour = vehicleBehaviour;
    _transform = transform ? &transform->GetGameObject() : nullptr;
    _triggerCollider = triggerCollider;
}

engine::physics::Rigidbody* Player::Rigidbody() const {
    return _rigidbody.Get();
}
game::Core::GridTrigger* Player::GridTrigger() const {
    return _gridTrigger.Get();
}
game::Vehicle::VehicleBehaviour* Player::VehicleBehaviour() const {
    return _vehicleBehaviour.Get();
}
engine::scene::Transform* Player::Transform() const {
    engine::scene::GameObject* go = _transform.Get();
    return go ? &go->GetTransform() : nullptr;
}
game::Utils::TriggerEnterCollider* Player::CollisionCollider() const {
    return _triggerCollider.Get();
}

} // namespace game::PlayerLogic

/*
 * Gathers the parts and services of the player's car behind one component. SetParts supplies the
 * scene objects and Inject the services, by way of Init; the two are independent, but each getter
 * is of use only after its own source has run. The parts are held through handles and looked up at
 * each call, so callers must be ready for null.
 */
#include "game/PlayerLogic/Player.h"

#include "engine/di/Scope.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/Bots/SkinSlot.h"
#include "game/Core/GridTrigger.h"
#include "game/Customization/Skin.h"
#include "game/Missiles/MissileLauncher.h"
#include "game/PlayerLogic/PlayerController.h"
#include "game/Utils/TriggerEnterCollider.h"
#include "game/Vehicle/VehicleBehaviour.h"

namespace game::PlayerLogic {

// Calling this again replaces the score record, which leaves pointers obtained earlier from
// ScoreData() dangling.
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
                      game::Utils::TriggerEnterCollider* triggerCollider, game::Bots::SkinSlot* skinsSlot) {
    _rigidbody = rigidbody;
    _gridTrigger = gridTrigger;
    _vehicleBehaviour = vehicleBehaviour;
    // The handle is to the transform's game object, not the transform itself; Transform() makes
    // the way back. A null transform is accepted and stays null.
    _transform = transform ? &transform->GetGameObject() : nullptr;
    _triggerCollider = triggerCollider;
    _skinsSlot = skinsSlot;
}

game::Bots::SkinSlot* Player::SkinsSlot() const {
    return _skinsSlot.Get();
}
game::Customization::Skin* Player::Skin() const {
    return _skin.Get();
}
// Changes what MissileLaunchPlaces returns from the next call on.
void Player::UpdateSkin(game::Customization::Skin* skin) {
    _skin = skin;
}

// The list is fetched from the current skin on each call, so one kept from before a change of body
// still names the old body's places.
std::vector<game::Missiles::MissileLaunchPlace*> Player::MissileLaunchPlaces() const {
    game::Customization::Skin* skin = Skin();
    return skin ? skin->MissileLaunchPlaces() : std::vector<game::Missiles::MissileLaunchPlace*>{};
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
    // The object is checked first, since a reference to its transform can be taken only while it
    // exists.
    return go ? &go->GetTransform() : nullptr;
}
game::Utils::TriggerEnterCollider* Player::CollisionCollider() const {
    return _triggerCollider.Get();
}

} // namespace game::PlayerLogic

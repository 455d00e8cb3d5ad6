#pragma once
// Ties the player's car object together: the physics sphere, its tile trigger, the car model, the
// transform the jump pushes along, the contact trigger whose touches play the collision sound, and the
// skin slot with the current body (whose launch places carry the loaded missiles).
// The container injects the controller and the launcher (Init), which also makes the score record.
#include "engine/di/IInjectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/Core/ScoreData.h"
#include "game/Missiles/IMissileCarrier.h"

#include <memory>
#include <vector>

namespace engine::physics {
class Rigidbody;
}
namespace engine::scene {
class Transform;
}
namespace game::Core {
class GridTrigger;
}
namespace game::Vehicle {
class VehicleBehaviour;
}
namespace game::Utils {
class TriggerEnterCollider;
}
namespace game::Missiles {
class MissileLauncher;
class MissileLaunchPlace;
} // namespace game::Missiles
namespace game::Bots {
class SkinSlot;
}
namespace game::Customization {
class Skin;
}

namespace game::PlayerLogic {

class PlayerController;

class Player : public engine::scene::Component,
               public engine::di::IInjectable,
               public game::Missiles::IMissileCarrier {
public:
    void Init(PlayerController& playerController, game::Missiles::MissileLauncher& missileLauncher);
    void Inject(engine::di::Resolver& resolver) override;

    // scene data, set by the car's builder
    void SetParts(engine::physics::Rigidbody* rigidbody, game::Core::GridTrigger* gridTrigger,
                  game::Vehicle::VehicleBehaviour* vehicleBehaviour, engine::scene::Transform* transform,
                  game::Utils::TriggerEnterCollider* triggerCollider, game::Bots::SkinSlot* skinsSlot);

    engine::physics::Rigidbody* Rigidbody() const;
    game::Core::GridTrigger* GridTrigger() const;
    game::Vehicle::VehicleBehaviour* VehicleBehaviour() const;
    engine::scene::Transform* Transform() const;
    game::Utils::TriggerEnterCollider* CollisionCollider() const;
    // the slot that holds the car's body
    game::Bots::SkinSlot* SkinsSlot() const;
    // the current body (set by the skin service when it puts a body on the car); nullptr before
    game::Customization::Skin* Skin() const;
    void UpdateSkin(game::Customization::Skin* skin);
    // the current body's launch places, in order (none without a body)
    std::vector<game::Missiles::MissileLaunchPlace*> MissileLaunchPlaces() const override;

    PlayerController* GetPlayerController() const { return _playerController; }
    game::Missiles::MissileLauncher* MissileLauncher() const { return _missileLauncher; }
    // the player's score record ("Player", ID 1), made by Init; nullptr before
    game::Core::ScoreData* ScoreData() const { return _scoreData.get(); }

    bool IsDead = false; // cleared when the car is placed for a level

private:
    engine::scene::Handle<engine::physics::Rigidbody> _rigidbody;
    engine::scene::Handle<game::Core::GridTrigger> _gridTrigger;
    engine::scene::Handle<game::Vehicle::VehicleBehaviour> _vehicleBehaviour;
    engine::scene::Handle<engine::scene::GameObject> _transform;
    engine::scene::Handle<game::Utils::TriggerEnterCollider> _triggerCollider;
    engine::scene::Handle<game::Bots::SkinSlot> _skinsSlot;
    engine::scene::Handle<game::Customization::Skin> _skin;
    // services of the scene scope, which is disposed only after the car
    PlayerController* _playerController = nullptr;
    game::Missiles::MissileLauncher* _missileLauncher = nullptr;
    std::unique_ptr<game::Core::ScoreData> _scoreData;
};

} // namespace game::PlayerLogic

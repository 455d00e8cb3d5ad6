#pragma once
// The component on the root of every bot: the bot's handle for the rest of the game. The template sets
// its parts (body, sensors, tile trigger, collision relay, skin slot, the four template wheels); the bot's
// own container scope injects its movement controller, driving machine and score record (Init).
#include "engine/di/IInjectable.h"
#include "engine/scene/Component.h"

#include <array>
#include <memory>
#include <vector>

namespace engine::physics {
class Rigidbody;
class WheelCollider;
} // namespace engine::physics
namespace engine::scene {
class GameObject;
}
namespace game::Core {
class GridTrigger;
}
namespace game::Utils {
class CollisionCollider;
}
namespace game::Core {
class ScoreData;
}

namespace game::Bots {

class BotMovementController;
class SkinSlot;
class BotMovementSensors;
class BotStateMachine;
struct BotScopeLink;

class Bot : public engine::scene::Component, public engine::di::IInjectable {
public:
    using WheelCollider = engine::physics::WheelCollider;

    struct Parts {
        engine::physics::Rigidbody* rigidbody = nullptr;
        BotMovementSensors* botMovementSensors = nullptr;
        game::Core::GridTrigger* gridTrigger = nullptr;
        game::Utils::CollisionCollider* collisionCollider = nullptr;
        SkinSlot* skinSlot = nullptr;
        WheelCollider* frontLeft = nullptr;
        WheelCollider* frontRight = nullptr;
        WheelCollider* backLeft = nullptr;
        WheelCollider* backRight = nullptr;
    };
    // Template data, written by the template builder.
    void SetParts(const Parts& parts);

    void Init(BotMovementController& botMovementController, BotStateMachine& stateMachine,
              game::Core::ScoreData& scoreData);
    void Inject(engine::di::Resolver& resolver) override;

    // Entries 0..3 become the front-left, front-right, back-left and back-right wheels in use.
    void SetWheelColliders(const std::vector<WheelCollider*>& wheelColliders);

    SkinSlot* GetSkinSlot() const { return _parts.skinSlot; }
    WheelCollider* FrontLeftWheelInstance() const { return _parts.frontLeft; }
    WheelCollider* FrontRightWheelInstance() const { return _parts.frontRight; }
    WheelCollider* BackLeftWheelInstance() const { return _parts.backLeft; }
    WheelCollider* BackRightWheelInstance() const { return _parts.backRight; }
    WheelCollider* FrontLeftWheelValue() const { return _frontLeftValue; }
    WheelCollider* FrontRightWheelValue() const { return _frontRightValue; }
    WheelCollider* BackLeftWheelValue() const { return _backLeftValue; }
    WheelCollider* BackRightWheelValue() const { return _backRightValue; }
    game::Utils::CollisionCollider* CollisionCollider() const { return _parts.collisionCollider; }
    game::Core::GridTrigger* GridTrigger() const { return _parts.gridTrigger; }
    BotMovementSensors* MovementSensors() const { return _parts.botMovementSensors; }
    engine::physics::Rigidbody* Rigidbody() const { return _parts.rigidbody; }
    BotMovementController* MovementController() const { return _movementController; }
    BotStateMachine* StateMachine() const { return _stateMachine; }
    game::Core::ScoreData* ScoreData() const { return _scoreData; }

    // The bot's own container scope (set by the factory); it ends with the bot.
    void SetScopeLink(std::shared_ptr<BotScopeLink> link) { _scopeLink = std::move(link); }
    // False once the bot's scope has ended (at shutdown the scopes go before the scene's objects): its
    // controller, machine and score record are gone then.
    bool HasScope() const;
    // The score record stays readable until the bot's memory goes (end of frame), even after its scope:
    // the DeSpawned and FellDown listeners read it.
    void KeepScoreData(std::shared_ptr<game::Core::ScoreData> scoreData) {
        _ownedScoreData = std::move(scoreData);
    }
    // The same record, shared: the score board shows a fallen bot's record after the bot has gone.
    const std::shared_ptr<game::Core::ScoreData>& SharedScoreData() const { return _ownedScoreData; }

    void OnDestroy() override;

private:
    Parts _parts;
    // Plain pointers on purpose: the wheels are children of this bot's object and the controller and the
    // machine live in the bot's own scope, which ends when the bot is destroyed; none outlives the bot.
    WheelCollider* _frontLeftValue = nullptr;
    WheelCollider* _frontRightValue = nullptr;
    WheelCollider* _backLeftValue = nullptr;
    WheelCollider* _backRightValue = nullptr;
    BotMovementController* _movementController = nullptr;
    BotStateMachine* _stateMachine = nullptr;
    game::Core::ScoreData* _scoreData = nullptr;
    std::shared_ptr<BotScopeLink> _scopeLink;
    std::shared_ptr<game::Core::ScoreData> _ownedScoreData;
};

} // namespace game::Bots

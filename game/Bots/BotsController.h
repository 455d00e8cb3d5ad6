#pragma once
// Wires every new bot into the level and looks after it:
//   - copies the movement flag into its controller and follows its collisions;
//   - pushes a bot off whatever non-tile object it bumps into: impulse 3 * (d - 2 dot(d, n) n), d the
//     direction from the other object's centre to the contact, n the other object's left axis (the push
//     mirrored across the other's side-to-side axis);
//   - every frame, despawns the bots at or below y = -0.7 (last spawned first), then reports each on
//   FellDown.
#include "engine/core/Math.h"
#include "engine/di/Lifecycle.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/Subject.h"

#include <unordered_map>
#include <vector>

namespace engine::physics {
struct Collision;
}

namespace game::Bots {

class Bot;
class BotsSpawnService;

class BotsController : public engine::di::IInitializable, public engine::di::ITickable {
public:
    static constexpr float FallHeight = -0.7f;
    static constexpr float PushStrength = 3.0f;

    explicit BotsController(BotsSpawnService& botsSpawnService);
    BotsController(const BotsController&) = delete;
    BotsController& operator=(const BotsController&) = delete;

    void Initialize() override;
    void Tick() override;

    // The impulse a bot receives for a collision record (zero for floor tiles).
    static engine::Vec3 PushImpulse(const engine::physics::Collision& collision);

    std::vector<Bot*> AliveBots() const;
    void SetMovementAllowed(bool allowed) { _isMovementAllowed = allowed; }
    bool IsMovementAllowed() const { return _isMovementAllowed; }

    engine::rx::Subject<Bot*> FellDown;

private:
    void OnBotSpawned(Bot& bot);
    void OnBotCollision(Bot& bot, const engine::physics::Collision& collision);

    BotsSpawnService& _botsSpawnService;
    bool _isMovementAllowed = true;
    engine::rx::CompositeDisposable _subscriptions;
    std::unordered_map<int, engine::rx::Disposable> _collisionSubscriptions; // by bot instance id
};

} // namespace game::Bots

/*
 * Reacts to the spawn service's events and polls bot heights. A spawn hands the bot the movement
 * flag and starts a collision subscription, which turns each hit into an impulse on the bot's
 * body; a despawn drops that subscription. Initialize has to run before bots spawn, since earlier
 * ones are not picked up here.
 */
#include "game/Bots/BotsController.h"

#include "engine/core/Math.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/Bots/Bot.h"
#include "game/Bots/BotMovementController.h"
#include "game/Bots/BotsSpawnService.h"
#include "game/Grid/GridPart.h"
#include "game/Utils/CollisionCollider.h"

namespace game::Bots {

using namespace engine;

BotsController::BotsController(BotsSpawnService& botsSpawnService) : _botsSpawnService(botsSpawnService) {}

void BotsController::Initialize() {
    _subscriptions.Add(_botsSpawnService.Spawned.Subscribe([this](Bot* bot) {
        if (bot)
            OnBotSpawned(*bot);
    }));
    _subscriptions.Add(_botsSpawnService.DeSpawned.Subscribe([this](Bot* bot) {
        if (bot)
            _collisionSubscriptions.erase(bot->InstanceId());
    }));
}

std::vector<Bot*> BotsController::AliveBots() const {
    return _botsSpawnService.SpawnedBots();
}

void BotsController::OnBotSpawned(Bot& bot) {
    // The flag is copied once per spawn, so a later SetMovementAllowed does not reach this
    // controller from here.
    if (BotMovementController* controller = bot.MovementController())
        controller->AllowToMove = _isMovementAllowed;
    if (game::Utils::CollisionCollider* relay = bot.CollisionCollider()) {
        // The callback holds a handle instead of a reference, so a collision reported after the
        // bot is gone finds null and is ignored.
        scene::Handle<Bot> handle(bot);
        _collisionSubscriptions[bot.InstanceId()] =
            relay->Collided.Subscribe([this, handle](const physics::Collision& collision) {
                if (Bot* b = handle.Get())
                    OnBotCollision(*b, collision);
            });
    }
}

Vec3 BotsController::PushImpulse(const physics::Collision& collision) {
    if (collision.CompareTag(game::Grid::GridPart::Tag) || !collision.transform || collision.contacts.empty())
        return Vec3(0);
    const scene::Transform& other = *collision.transform;
    Vec3 d = math::Normalize(collision.contacts.front().point - other.Position());
    Vec3 n = math::Cross(other.Forward(), other.Up());
    // With Forward (0,0,1) and Up (0,1,0), n is (-1,0,0); d = (0.6,0,0.8) then becomes
    // (-0.6,0,0.8), and the impulse (-1.8,0,2.4).
    return PushStrength * (d - 2.0f * math::Dot(d, n) * n);
}

void BotsController::OnBotCollision(Bot& bot, const physics::Collision& collision) {
    Vec3 impulse = PushImpulse(collision);
    if (impulse == Vec3(0))
        return;
    if (physics::Rigidbody* body = bot.Rigidbody())
        body->AddForce(impulse, physics::ForceMode::Impulse);
}

void BotsController::Tick() {
    // The loop walks a local vector, so despawning a bot cannot invalidate its iterators.
    std::vector<Bot*> bots = _botsSpawnService.SpawnedBots();
    for (auto it = bots.rbegin(); it != bots.rend(); ++it) {
        Bot* bot = *it;
        if (bot->GetTransform().Position().y > FallHeight)
            continue;
        _botsSpawnService.DespawnBot(*bot);
        FellDown.OnNext(bot);
    }
}

} // namespace game::Bots

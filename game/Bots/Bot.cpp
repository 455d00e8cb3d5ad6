/*
 * Keeps the pointers through which a bot's pieces are reached, and ties its container scope to its
 * own lifetime. The template's parts go in first, the scope's objects follow through Inject, and
 * OnDestroy ends the scope through the shared link.
 */
#include "game/Bots/Bot.h"

#include "engine/di/Scope.h"
#include "game/Bots/BotMovementController.h"
#include "game/Bots/BotScopeLink.h"
#include "game/Bots/BotStateMachine.h"
#include "game/Core/ScoreData.h"

namespace game::Bots {

void Bot::SetParts(const Parts& parts) {
    _parts = parts;
}

void Bot::Init(BotMovementController& botMovementController, BotStateMachine& stateMachine,
               game::Core::ScoreData& scoreData) {
    _movementController = &botMovementController;
    _stateMachine = &stateMachine;
    _scoreData = &scoreData;
}

void Bot::Inject(engine::di::Resolver& resolver) {
    Init(resolver.Resolve<BotMovementController>(), resolver.Resolve<BotStateMachine>(),
         resolver.Resolve<game::Core::ScoreData>());
}

void Bot::SetWheelColliders(const std::vector<WheelCollider*>& wheelColliders) {
    // A short list leaves the remaining wheels null: two entries set the front pair and clear the
    // back one.
    auto at = [&](size_t i) { return i < wheelColliders.size() ? wheelColliders[i] : nullptr; };
    _frontLeftValue = at(0);
    _frontRightValue = at(1);
    _backLeftValue = at(2);
    _backRightValue = at(3);
}

bool Bot::HasScope() const {
    return _scopeLink && _scopeLink->alive;
}

void Bot::OnDestroy() {
    if (!HasScope())
        return;
    // Cleared before the scope is destroyed, so HasScope already answers false to whatever runs
    // during that teardown.
    _scopeLink->alive = false;
    engine::di::Scope* parent = _scopeLink->parent;
    if (parent && !parent->IsDisposed())
        parent->DestroyChild(*_scopeLink->scope);
    _movementController = nullptr;
    _stateMachine = nullptr;
}

} // namespace game::Bots

/*
 * Reacts to a trampoline hit by switching the bot's movement state into a trampoline manoeuvre and
 * pushing its body with an impulse. The flag and the simulated direction are given the same
 * OnTrampolineTime, and a timer clears the flag at its end.
 */
#include "game/Levels/BotTrampolineAffected.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/scene/World.h"
#include "game/Bots/Bot.h"
#include "game/Bots/BotStateMachine.h"
#include "game/Infrastructure/StateMachineLogic/BotMovementState.h"

namespace game::Levels {

using game::Infrastructure::StateMachineLogic::BotMovementState;

void BotTrampolineAffected::ForceByTrampoline(const engine::Vec3& force) {
    engine::log::Info("Force bot");
    if (!_bot || !_bot->HasScope())
        return;
    if (game::Bots::BotStateMachine* machine = _bot->StateMachine())
        if (BotMovementState* state = machine->GetState<BotMovementState>()) {
            state->IsOnTrampoline = true;
            state->SimulateDirection({0, 0}, OnTrampolineTime, {}, BotMovementState::Manoeuvre::Trampoline);
            state->ResetDriftCooldown();
            if (auto* scheduler = GetWorld().Systems().Get<engine::rx::FrameScheduler>()) {
                // The bot can be destroyed or lose its scope before the timer fires, so the
                // callback holds a handle and checks the bot, scope and state machine again.
                engine::scene::Handle<game::Bots::Bot> bot(_bot);
                _clear = scheduler->Timer(OnTrampolineTime, [bot] {
                    game::Bots::Bot* alive = bot.Get();
                    if (!alive || !alive->HasScope() || !alive->StateMachine())
                        return;
                    if (auto* s = alive->StateMachine()->GetState<BotMovementState>())
                        s->IsOnTrampoline = false;
                });
            }
        }
    // Outside the state check on purpose of order: a bot with a scope but no movement state is
    // still thrown.
    if (engine::physics::Rigidbody* body = _bot->Rigidbody())
        body->AddForce(force * ForceFactor, engine::physics::ForceMode::Impulse);
}

} // namespace game::Levels

/*
 * Drives a bot forward without touching its steering until a timer started in Enter asks the bot's
 * machine for BotMovementState.
 */
#include "game/Infrastructure/StateMachineLogic/BotStartMovementState.h"

#include "engine/rx/FrameScheduler.h"
#include "game/Bots/Bot.h"
#include "game/Bots/BotMovementController.h"
#include "game/Bots/BotStateMachine.h"
#include "game/Infrastructure/StateMachineLogic/BotMovementState.h"

namespace game::Infrastructure::StateMachineLogic {

BotStartMovementState::BotStartMovementState(game::Bots::Bot& bot, engine::rx::FrameScheduler& scheduler)
    : _bot(bot), _scheduler(scheduler) {}

void BotStartMovementState::Enter() {
    _movementController = _bot.MovementController();
    // Without a machine the timer does nothing and this state simply stays current.
    _startTimer = _scheduler.Timer(StartTime, [this] {
        if (game::Bots::BotStateMachine* machine = _bot.StateMachine())
            machine->ChangeState<BotMovementState>();
    });
}

void BotStartMovementState::Tick() {
    // Before Enter has fetched the controller, or while movement is not allowed, the tick does
    // nothing.
    if (_movementController && _movementController->AllowToMove)
        _movementController->ForwardMove();
}

} // namespace game::Infrastructure::StateMachineLogic

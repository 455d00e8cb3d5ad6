#pragma once
// A bot's driving machine: the game's StateMachine over the bot's movement states, ticked by the bot's
// scope every frame (the container ticks only what implements its ITickable).
#include "engine/di/Lifecycle.h"
#include "game/Infrastructure/StateMachineLogic/IBotMovementState.h"
#include "game/Infrastructure/StateMachineLogic/StateMachine.h"

namespace game::Bots {

using BotMovementStateMachineBase = game::Infrastructure::StateMachineLogic::StateMachine<
    game::Infrastructure::StateMachineLogic::IBotMovementState>;

class BotStateMachine : public BotMovementStateMachineBase, public engine::di::ITickable {
public:
    using BotMovementStateMachineBase::BotMovementStateMachineBase;
    void Tick() override { BotMovementStateMachineBase::Tick(); }
};

} // namespace game::Bots

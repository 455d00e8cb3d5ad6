#pragma once
// A bot's driving machine: the game's StateMachine over the bot's movement states, ticked by the bot's
// scope every frame (the container ticks only what implements its ITickable). The driving states build
// on the bots (game/Infrastructure/StateMachineLogic's bot states), so this library names none of them:
// the composition says which state a bot drives off with, and StartDriving enters it.
#include "engine/di/Lifecycle.h"
#include "game/Infrastructure/StateMachineLogic/IBotMovementState.h"
#include "game/Infrastructure/StateMachineLogic/StateMachine.h"

#include <memory>
#include <typeinfo>
#include <vector>

namespace game::Bots {

using BotMovementStateMachineBase = game::Infrastructure::StateMachineLogic::StateMachine<
    game::Infrastructure::StateMachineLogic::IBotMovementState>;

class BotStateMachine : public BotMovementStateMachineBase, public engine::di::ITickable {
public:
    BotStateMachine(
        std::vector<std::shared_ptr<game::Infrastructure::StateMachineLogic::IBotMovementState>> states,
        const std::type_info& startState)
        : BotMovementStateMachineBase(std::move(states)), _startState(&startState) {}

    // Enters the start state (the stage's release, the development key's bot).
    void StartDriving() { ChangeState(*_startState); }
    void Tick() override { BotMovementStateMachineBase::Tick(); }

private:
    const std::type_info* _startState;
};

} // namespace game::Bots

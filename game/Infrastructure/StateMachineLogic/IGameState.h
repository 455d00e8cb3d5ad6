#pragma once
#include "game/Infrastructure/StateMachineLogic/IState.h"

namespace game::Infrastructure::StateMachineLogic {

template <class T>
class StateMachine;

// One of the game's start-up states; it is given the machine it lives in so that it can ask for the
// next state itself.
class IGameState : public virtual IState {
public:
    virtual void InitStateMachine(StateMachine<IGameState>& stateMachine) = 0;
};

} // namespace game::Infrastructure::StateMachineLogic

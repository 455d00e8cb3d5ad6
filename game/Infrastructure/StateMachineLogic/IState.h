#pragma once

namespace game::Infrastructure::StateMachineLogic {

// A state of a StateMachine. Interfaces derive from it virtually so that a state class may implement
// several of them (a bot's state is both a movement state and tickable) and still be one IState.
class IState {
public:
    virtual ~IState() = default;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
};

} // namespace game::Infrastructure::StateMachineLogic

#pragma once
#include "game/Infrastructure/StateMachineLogic/IState.h"

namespace game::Infrastructure::StateMachineLogic {

// A state that the machine ticks every frame while it is current.
class ITickableState : public virtual IState {
public:
    virtual void Tick() = 0;
};

} // namespace game::Infrastructure::StateMachineLogic

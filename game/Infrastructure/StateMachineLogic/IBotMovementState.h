#pragma once
#include "game/Infrastructure/StateMachineLogic/ITickableState.h"

namespace game::Infrastructure::StateMachineLogic {

// A state of a bot's driving machine (BotStartMovementState, BotMovementState); ticked every frame
// while it is current.
class IBotMovementState : public virtual ITickableState {
public:
    // What the bot is doing, in a word, for the development overlay ("start", "forward", ...).
    virtual const char* Activity() const = 0;
};

} // namespace game::Infrastructure::StateMachineLogic

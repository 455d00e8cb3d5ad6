#pragma once
#include "game/Infrastructure/StateMachineLogic/ITickableState.h"

namespace game::Infrastructure::StateMachineLogic {

// A state of a bot's driving machine (BotStartMovementState, BotMovementState); ticked every frame
// while it is current.
class IBotMovementState : public virtual ITickableState {};

} // namespace game::Infrastructure::StateMachineLogic

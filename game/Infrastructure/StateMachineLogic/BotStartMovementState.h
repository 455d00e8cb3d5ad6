#pragma once
// A bot's first driving state: straight ahead under motor for 0.5 s, then the full driving state.
#include "engine/rx/Disposable.h"
#include "game/Infrastructure/StateMachineLogic/IBotMovementState.h"

namespace engine::rx {
class FrameScheduler;
}
namespace game::Bots {
class Bot;
class BotMovementController;
} // namespace game::Bots

namespace game::Infrastructure::StateMachineLogic {

class BotStartMovementState : public IBotMovementState {
public:
    static constexpr double StartTime = 0.5; // s before the machine moves on to BotMovementState

    BotStartMovementState(game::Bots::Bot& bot, engine::rx::FrameScheduler& scheduler);

    void Enter() override;
    void Tick() override;
    void Exit() override {}
    const char* Activity() const override { return "start"; }

private:
    game::Bots::Bot& _bot;
    engine::rx::FrameScheduler& _scheduler;
    game::Bots::BotMovementController* _movementController = nullptr; // of the same bot's scope
    engine::rx::Disposable _startTimer;                               // ends with the state (the bot's scope)
};

} // namespace game::Infrastructure::StateMachineLogic

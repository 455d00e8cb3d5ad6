#pragma once
// The state the game stays in once the level scene runs. It only saves the record 0.1 s after the
// application loses focus and 0.1 s after it starts to quit, and at once when it is suspended (a hidden
// page gets no frames, so a timer would never fire).
#include "engine/di/Lifecycle.h"
#include "engine/platform/Application.h"
#include "engine/rx/CompositeDisposable.h"
#include "game/Infrastructure/StateMachineLogic/IGameState.h"

namespace engine::rx {
class FrameScheduler;
}

namespace game::Infrastructure {
class SaveLoadDataService;
}

namespace game::Infrastructure::States {

class LevelGameState : public StateMachineLogic::IGameState,
                       public engine::di::IInitializable,
                       public engine::di::IDisposable {
public:
    static constexpr double SaveDelaySeconds = 0.1;

    LevelGameState(engine::platform::Application& application, engine::rx::FrameScheduler& scheduler,
                   SaveLoadDataService& saveLoadDataService);

    void
    InitStateMachine(StateMachineLogic::StateMachine<StateMachineLogic::IGameState>& stateMachine) override;
    void Enter() override {}
    void Exit() override {}

    // Once, when the project scope starts, whatever the current state.
    void Initialize() override;
    void Dispose() override;

private:
    void SaveSoon();

    engine::platform::Application& _application;
    engine::rx::FrameScheduler& _scheduler;
    SaveLoadDataService& _saveLoadDataService;
    // the machine of the same project scope, which holds this state
    StateMachineLogic::StateMachine<StateMachineLogic::IGameState>* _stateMachine = nullptr;
    engine::platform::Application::ListenerId _focusListener = 0;
    engine::platform::Application::ListenerId _quitListener = 0;
    engine::rx::CompositeDisposable _pendingSaves;
    engine::rx::Disposable _suspendListener;
};

} // namespace game::Infrastructure::States

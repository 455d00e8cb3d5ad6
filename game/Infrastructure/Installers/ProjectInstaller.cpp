#include "game/Infrastructure/Installers/ProjectInstaller.h"

#include "engine/async/RoutineScheduler.h"
#include "engine/di/Scope.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/Core/FxContainer.h"
#include "game/Core/FxManager.h"
#include "game/Core/GameSettings.h"
#include "game/Infrastructure/Curtain.h"
#include "game/Infrastructure/PlayerDataInitializer.h"
#include "game/Infrastructure/PlayerDataUpdateDispatcher.h"
#include "game/Infrastructure/SaveLoadDataService.h"
#include "game/Infrastructure/StateMachineLogic/StateMachine.h"
#include "game/Infrastructure/States/EntryPoint.h"
#include "game/Infrastructure/States/LevelGameState.h"
#include "game/Infrastructure/States/LoadLevelState.h"
#include "game/Infrastructure/States/LoadPlayerDataGameState.h"
#include "game/Levels/ILevelFinishedListener.h"
#include "game/Sound/AudioSourcesContainer.h"
#include "game/Sound/SoundsContainer.h"

namespace game::Infrastructure::Installers {

using engine::di::All;
using engine::di::IDisposable;
using engine::di::IInitializable;
using engine::di::Resolver;
using StateMachineLogic::IGameState;
using GameStateMachine = StateMachineLogic::StateMachine<IGameState>;

namespace {

// Saves the game at the end of every stage (the saved data sits below the levels, so the link is made
// here).
class SaveOnLevelFinish : public game::Levels::ILevelFinishedListener {
public:
    explicit SaveOnLevelFinish(SaveLoadDataService& save) : _save(save) {}
    void OnLevelFinish(const game::Levels::LevelFinishContext&) override { _save.SaveGameData(); }

private:
    SaveLoadDataService& _save;
};

} // namespace

void ProjectInstaller::InstallBindings(engine::di::Scope& scope, const ProjectContext& context) {
    scope.BindInstance(context.fxContainer);
    scope.Bind<game::Core::FxManager>()
        .AsEager()
        .WithArgs<game::Core::FxContainer, engine::scene::World, engine::rx::FrameScheduler>();
    scope.BindInstance(context.audioSourcesContainer);
    scope.BindInstance(context.soundsContainer);
    scope.BindInstance(context.gameSettings);
    scope.Bind<SaveLoadDataService>()
        .FromFactory([catalogue = context.catalogue](Resolver& r) {
            return std::make_unique<SaveLoadDataService>(r.Resolve<engine::platform::PreferenceStore>(),
                                                         r.Resolve<PlayerDataInitializer>(), catalogue);
        })
        .WithInterfaces<ISaveDataContainer, ISaveDataService>();
    // Registered in the project scope, the save hears the level finish after every scene listener, so
    // the stored text holds every change of the finish.
    scope.Bind<SaveOnLevelFinish>()
        .WithArgs<SaveLoadDataService>()
        .WithInterfaces<game::Levels::ILevelFinishedListener>();
    // Own class only, so the container does not tick it. The states are the scope's: the machine
    // refers to them and lives as long as they do.
    scope.Bind<GameStateMachine>().FromFactory([](Resolver& r) {
        std::vector<std::shared_ptr<IGameState>> states;
        for (IGameState* state : r.ResolveAll<IGameState>())
            states.emplace_back(std::shared_ptr<IGameState>(), state); // not owning
        return std::make_unique<GameStateMachine>(std::move(states));
    });
    scope.Bind<States::LoadPlayerDataGameState>()
        .AsTransient()
        .WithArgs<game::Core::GameSettings, SaveLoadDataService, PlayerDataUpdateDispatcher>()
        .WithInterfaces<IGameState>();
    scope.Bind<States::LevelGameState>()
        .AsTransient()
        .WithArgs<engine::platform::Application, engine::rx::FrameScheduler, SaveLoadDataService>()
        .WithInterfaces<IGameState, IInitializable, IDisposable>();
    scope.Bind<States::LoadLevelState>()
        .AsTransient()
        .WithArgs<Curtain, engine::scene::SceneManager, engine::async::RoutineScheduler>()
        .WithInterfaces<IGameState>();
    scope.BindInstance(context.curtain);
    scope.Bind<PlayerDataUpdateDispatcher>().WithArgs<All<IPlayerDataInitializeListener>>();
    scope.Bind<PlayerDataInitializer>().WithArgs<game::Core::GameSettings>();
    scope.Bind<States::EntryPoint>().AsEager().WithArgs<GameStateMachine>().WithInterfaces<IInitializable>();
}

} // namespace game::Infrastructure::Installers

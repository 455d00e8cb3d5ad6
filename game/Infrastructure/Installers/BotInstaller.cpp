/*
 * Fills the scope of one bot with its services, most of them as rows that the scope turns into
 * objects later. The bot component comes first, since the other rows take it as an argument. The
 * score data is the exception: it is built during this call in a child scope and then shared with
 * the bot's scope. The settings, random source and name list are not bound here and have to come
 * from the scopes above.
 */
#include "game/Infrastructure/Installers/BotInstaller.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/di/Scope.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/scene/GameObject.h"
#include "game/Bots/Bot.h"
#include "game/Bots/BotMovementController.h"
#include "game/Bots/BotScoreDataSetService.h"
#include "game/Bots/BotStateMachine.h"
#include "game/Bots/BotsNameContainer.h"
#include "game/Core/GameSettings.h"
#include "game/Core/ScoreData.h"
#include "game/Infrastructure/StateMachineLogic/BotMovementState.h"
#include "game/Infrastructure/StateMachineLogic/BotStartMovementState.h"

namespace game::Infrastructure::Installers {

using namespace game::Bots;
using namespace game::Infrastructure::StateMachineLogic;
using engine::di::All;
using engine::di::Resolver;

// Rows in the order of the composition table.
void BotInstaller::InstallBindings(engine::di::Scope& botScope, engine::scene::GameObject& botRoot) {
    Bot* bot = botRoot.GetComponent<Bot>();
    // Without the component nothing can be bound, so the call logs and returns; a later request to
    // this scope for the state machine finds no row here.
    if (!bot) {
        engine::log::Error("Bot object {0} has no Bot component: its scope stays empty", botRoot.Name());
        return;
    }
    botScope.BindInstance(*bot);
    botScope.Bind<BotMovementController>()
        .AsEager()
        .WithArgs<Bot, game::Core::GameSettings, engine::rx::FrameScheduler, engine::Time>();
    // the machine shares its states with the scope, which owns them (transients live as long as it)
    botScope.Bind<BotStateMachine>()
        .FromFactory([](Resolver& r) {
            // The state rows stand at the end of this function, after the machine's row. That
            // works because this lambda looks them up when the machine is built, not when the row
            // is written.
            std::vector<std::shared_ptr<IBotMovementState>> states;
            // The empty deleter keeps the shared pointers from freeing states that the scope frees
            // itself; a default one would delete each state twice.
            for (IBotMovementState* state : r.ResolveAll<IBotMovementState>())
                states.emplace_back(state, [](IBotMovementState*) {});
            return std::make_unique<BotStateMachine>(std::move(states), typeid(BotStartMovementState));
        })
        .WithInterfaces<BotMovementStateMachineBase, engine::di::ITickable>();

    // ScoreData: built in a sub-scope by BotScoreDataSetService, then handed to the bot's scope
    engine::di::Scope& scoreScope = botScope.CreateChild("BotScoreData");
    // Static, so one empty list serves all bots and a reference to it stays valid after this call
    // returns. With no registered list the bot is still set up, only without a name.
    static const BotsNameContainer noNames;
    const BotsNameContainer* names = botScope.TryResolve<BotsNameContainer>();
    if (!names)
        engine::log::Error("No BotsNameContainer is registered: bot {0} gets no name", bot->InstanceId());
    BotScoreDataSetService(*bot, names ? *names : noNames, botScope.Resolve<engine::Random>())
        .InstallBindings(scoreScope);
    // Has to follow the bindings above, because this Resolve needs the row they put into the child
    // scope. The bot's scope receives a reference to that same object, so both scopes see one
    // score.
    botScope.BindInstance(scoreScope.Resolve<game::Core::ScoreData>());

    botScope.Bind<IBotMovementState, BotStartMovementState>()
        .AsTransient()
        .WithArgs<Bot, engine::rx::FrameScheduler>();
    botScope.Bind<IBotMovementState, BotMovementState>()
        .AsTransient()
        .WithArgs<Bot, game::Core::GameSettings, engine::rx::FrameScheduler, engine::Time, engine::Random>();
}

} // namespace game::Infrastructure::Installers

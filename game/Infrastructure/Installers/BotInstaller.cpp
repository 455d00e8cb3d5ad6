#include "game/Infrastructure/Installers/BotInstaller.h"

#include "engine/di/Scope.h"

namespace game::Infrastructure::Installers {

// Rows in the order of the composition table; they land with the bots.
void BotInstaller::InstallBindings(engine::di::Scope& botScope, engine::scene::GameObject& botRoot) {
    // Bot: the component on the bot's root object (botRoot.GetComponent<Bot>())
    // BotMovementController: eager single, with interfaces
    // StateMachine<IBotMovementState>: single, with interfaces (all IBotMovementState registrations; tick)
    // ScoreData: resolved from a sub-scope built by BotScoreDataSetService
    // IBotMovementState -> BotStartMovementState: transient
    // IBotMovementState -> BotMovementState: transient
    (void)botScope;
    (void)botRoot;
}

} // namespace game::Infrastructure::Installers

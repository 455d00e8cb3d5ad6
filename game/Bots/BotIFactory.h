#pragma once
// Makes a bot: instantiates the template at the context's pose under its parent, builds the bot's own
// child scope (the bot installer given at registration), injects the new objects, lets them wake, then
// runs the scope's Initialize. Until skins put bodies on bots, the template's four wheels are the wheels in
// use; until the difficulty sets them, the ray modifiers are the difficulty-1 factor.
#include "game/Bots/BotFactory.h"

#include <functional>

namespace engine::di {
class Scope;
}
namespace engine::scene {
class GameObject;
}

namespace game::Bots {

class BotIFactory : public BotFactory {
public:
    using BotScopeInstaller =
        std::function<void(engine::di::Scope& botScope, engine::scene::GameObject& botRoot)>;

    // `scope` is the scene scope: each bot's scope is its child.
    BotIFactory(engine::di::Scope& scope, BotScopeInstaller installer);

    Bot* Create(const BotSpawnContext& param) override;

private:
    engine::di::Scope& _scope;
    BotScopeInstaller _installer;
};

} // namespace game::Bots

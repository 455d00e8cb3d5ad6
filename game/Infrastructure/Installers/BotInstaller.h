#pragma once
// A bot's own scope (a child of the scene scope), built by the bot factory when it creates a bot and ended
// with it: the bot, its movement controller and its driving state machine (ticked every frame).
namespace engine::di {
class Scope;
}
namespace engine::scene {
class GameObject;
}

namespace game::Infrastructure::Installers {

class BotInstaller {
public:
    // `botRoot` is the bot template's root object, freshly instantiated.
    static void InstallBindings(engine::di::Scope& botScope, engine::scene::GameObject& botRoot);
};

} // namespace game::Infrastructure::Installers

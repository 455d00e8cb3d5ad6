/*
 * Turns a spawn context into a running bot, or logs why it can't and returns null. The order
 * matters: the template is instantiated with activation held, the bot's scope is filled, built and
 * used for injection, and only then do the objects wake and the scope initialize.
 */
#include "game/Bots/BotIFactory.h"

#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/scene/World.h"
#include "game/Bots/Bot.h"
#include "game/Bots/BotMovementSensors.h"
#include "game/Bots/BotScopeLink.h"
#include "game/Core/GameSettings.h"

namespace game::Bots {

using namespace engine;

BotIFactory::BotIFactory(di::Scope& scope, BotScopeInstaller installer)
    : _scope(scope), _installer(std::move(installer)) {}

Bot* BotIFactory::Create(const BotSpawnContext& param) {
    scene::World* world = _scope.GetWorld();
    if (!world) {
        log::Error("Bot {0} not created: scope {1} has no world", param.Prefab, _scope.Name());
        return nullptr;
    }
    if (!world->Templates().Has(param.Prefab)) {
        log::Error("Bot template {0} is not registered", param.Prefab);
        return nullptr;
    }
    Bot* bot = nullptr;
    di::Scope* botScope = nullptr;
    {
        // injection comes before the new objects' Awake/OnEnable
        auto hold = world->HoldActivation();
        scene::GameObject* root =
            world->Instantiate(param.Prefab, param.SpawnPos, param.Rotation, param.Parent);
        if (!root)
            return nullptr;
        bot = root->GetComponent<Bot>();
        if (!bot) {
            log::Error("Bot template {0} has no Bot component on its root", param.Prefab);
            // The template is already in the world by now, so it is removed again rather than left
            // behind without a bot.
            world->Destroy(*root);
            return nullptr;
        }
        bot->SetWheelColliders({bot->FrontLeftWheelInstance(), bot->FrontRightWheelInstance(),
                                bot->BackLeftWheelInstance(), bot->BackRightWheelInstance()});
        // The instance id tells the scopes apart: id 42 gives "Bot42".
        botScope = &_scope.CreateChild("Bot" + std::to_string(bot->InstanceId()));
        auto link = std::make_shared<BotScopeLink>(BotScopeLink{&_scope, botScope, true});
        bot->SetScopeLink(link);
        // The lambda captures the shared link, so the guard and the bot see the same alive flag.
        botScope->Bind<BotScopeGuard>()
            .FromFactory([link](di::Resolver&) { return std::make_unique<BotScopeGuard>(link); })
            .WithInterfaces<di::IDisposable>();
        if (_installer)
            _installer(*botScope, *root);
        // Bindings, the installer's included, must be in place before this, as the injection below
        // resolves from the built scope.
        botScope->Build();
        botScope->InjectGameObject(*root);
        // The modifiers start at 0, which would pull the scaled probes' targets back onto the bot
        // itself.
        if (auto* sensors = bot->MovementSensors())
            if (auto* settings = _scope.TryResolve<game::Core::GameSettings>()) {
                float factor = settings->BotsDifficultyRaycastLenghtModifiers()[0];
                sensors->SetRaycastModifiers(factor, factor, factor);
            }
    }
    botScope->Initialize();
    return bot;
}

} // namespace game::Bots

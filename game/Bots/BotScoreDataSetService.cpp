/*
 * Builds a bot's score record and shares it between two holders: the scope binds the object
 * itself, while the bot takes the shared pointer that owns it. Create only makes the record;
 * InstallBindings does the binding and the handover.
 */
#include "game/Bots/BotScoreDataSetService.h"

#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "game/Bots/Bot.h"
#include "game/Bots/BotsNameContainer.h"
#include "game/Core/ScoreData.h"
#include "game/Utils/Extensions.h"

namespace game::Bots {

BotScoreDataSetService::BotScoreDataSetService(Bot& bot, const BotsNameContainer& botsNameContainer,
                                               engine::Random& random)
    : _bot(bot), _botsNameContainer(botsNameContainer), _random(random) {}

std::shared_ptr<game::Core::ScoreData> BotScoreDataSetService::Create() {
    std::string name = game::Utils::Extensions::GetRandom(_random, _botsNameContainer.Names());
    int number = _random.Range(NumberMin, NumberEnd);
    return std::make_shared<game::Core::ScoreData>(_bot.InstanceId(),
                                                   engine::log::Format("{0}{1}", name, number), false);
}

void BotScoreDataSetService::InstallBindings(engine::di::Scope& subScope) {
    // The bind must come before the move: once KeepScoreData has been given the pointer, scoreData
    // is empty and dereferencing it would be undefined.
    auto scoreData = Create();
    subScope.BindInstance(*scoreData);
    _bot.KeepScoreData(std::move(scoreData));
}

} // namespace game::Bots

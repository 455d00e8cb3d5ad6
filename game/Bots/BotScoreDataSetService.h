#pragma once
// Builds a bot's score record when its scope is made: ID = the Bot component's instance id, Name = a
// random entry of the names list followed by a number from 20 to 49 ("Nova37"), score 0, not the player.
#include <memory>

namespace engine {
class Random;
}
namespace engine::di {
class Scope;
}
namespace game::Core {
class ScoreData;
}

namespace game::Bots {

class Bot;
class BotsNameContainer;

class BotScoreDataSetService {
public:
    static constexpr int NumberMin = 20; // inclusive
    static constexpr int NumberEnd = 50; // exclusive: 49 is the largest
    BotScoreDataSetService(Bot& bot, const BotsNameContainer& botsNameContainer, engine::Random& random);

    std::shared_ptr<game::Core::ScoreData> Create();
    // Binds a fresh record in `subScope` (the bot keeps it alive until its memory goes).
    void InstallBindings(engine::di::Scope& subScope);

private:
    Bot& _bot;
    const BotsNameContainer& _botsNameContainer;
    engine::Random& _random;
};

} // namespace game::Bots

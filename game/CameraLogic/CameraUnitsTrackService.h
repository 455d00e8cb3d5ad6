#pragma once
// Chooses the car the camera follows: the player's car after every stage preparation (in the bots-only
// mode a random bot), a random living bot once the player has fallen, another random bot whenever a bot
// falls while a bot is followed, and, while the player is dead, another one on the left or right arrow
// key. A random bot is one of those driving; only when every living bot is held back is it one of those. With
// no bot left the camera stops where it is ("No bots alive to set camera").
#include "engine/di/Lifecycle.h"
#include "engine/rx/CompositeDisposable.h"
#include "game/Levels/ILevelFinishedListener.h"
#include "game/Levels/ILevelPreparedListener.h"

namespace engine {
class Random;
}
namespace engine::input {
class Input;
}
namespace game::Bots {
class BotsController;
}
namespace game::Core {
class GameSettings;
}
namespace game::Levels {
class PlayerFallTrackService;
}
namespace game::PlayerLogic {
class Player;
}

namespace game::CameraLogic {

class CameraController;

class CameraUnitsTrackService : public engine::di::IInitializable,
                                public engine::di::ITickable,
                                public game::Levels::ILevelPreparedListener,
                                public game::Levels::ILevelFinishedListener {
public:
    static constexpr float HoldTime = 1;

    CameraUnitsTrackService(game::Levels::PlayerFallTrackService& playerFallTrackService,
                            game::Bots::BotsController& botsController, CameraController& cameraController,
                            game::PlayerLogic::Player& player, game::Core::GameSettings& gameSettings,
                            engine::Random& random, engine::input::Input& input);
    CameraUnitsTrackService(const CameraUnitsTrackService&) = delete;
    CameraUnitsTrackService& operator=(const CameraUnitsTrackService&) = delete;

    void Initialize() override;
    void Tick() override;
    void OnLevelPrepared(const Infrastructure::LevelData& levelData) override;
    void OnLevelFinish(const game::Levels::LevelFinishContext&) override {}

    bool IsCameraOnBot() const { return _isCameraOnBot; }

private:
    void FollowPlayer();
    void FollowRandomBot();

    game::Levels::PlayerFallTrackService& _playerFallTrackService;
    game::Bots::BotsController& _botsController;
    CameraController& _cameraController;
    game::PlayerLogic::Player& _player;
    game::Core::GameSettings& _gameSettings;
    engine::Random& _random;
    engine::input::Input& _input;
    bool _isCameraOnBot = false;
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace game::CameraLogic

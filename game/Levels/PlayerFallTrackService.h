#pragma once
// Watches the height of the player's car body every frame from the moment a stage is prepared: at -0.7 or
// below (under the water's surface) it plays the splash sound, sprays a splash where the car went in, marks
// the player dead (so the arrow keys may switch the followed bot), stops watching and emits Fall, once per
// fall.
#include "engine/di/Lifecycle.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/Subject.h"

namespace engine::rx {
class FrameScheduler;
}
namespace game::PlayerLogic {
class Player;
}
namespace game::Sound {
class AudioPlayer;
}

namespace game::Levels {

class PlayerFallTrackService : public engine::di::IDisposable {
public:
    static constexpr float FallHeight = -0.7f;

    PlayerFallTrackService(game::PlayerLogic::Player& player, engine::rx::FrameScheduler& scheduler,
                           game::Sound::AudioPlayer& audioPlayer);
    PlayerFallTrackService(const PlayerFallTrackService&) = delete;
    PlayerFallTrackService& operator=(const PlayerFallTrackService&) = delete;

    void StartTracking();
    void StopTracking();
    void Dispose() override { StopTracking(); }

    bool IsTracking() const { return !_playerHeightCheckDisposable.IsDisposed(); }
    engine::rx::Subject<void> Fall;

private:
    void Check();

    game::PlayerLogic::Player& _player;
    engine::rx::FrameScheduler& _scheduler;
    game::Sound::AudioPlayer& _audioPlayer;
    engine::rx::Disposable _playerHeightCheckDisposable;
};

} // namespace game::Levels

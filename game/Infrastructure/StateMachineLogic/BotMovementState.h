#pragma once
// A bot's driving state: always forward under motor, steering changed in short timed manoeuvres.
//   - wander: at once and every 3 s a gentle random steer, narrowed to 0 on a side that shows a hole;
//   - drift: every DriftCooldown s of free driving (both sides clear) a full lock to one side;
//   - gap ahead (near probe empty, both far probes on floor): jump;
//   - holes far ahead: sidestep away from the side with a hole, else a random side
//     (ChanceOfFalseChoosingDirection percent to the left);
//   - a wall ahead: turn to a random side.
// While a trampoline has thrown the bot (IsOnTrampoline) it keeps steering and motor but decides nothing.
#include "engine/core/Math.h"
#include "engine/rx/Disposable.h"
#include "game/Infrastructure/StateMachineLogic/IBotMovementState.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Random;
class Time;
} // namespace engine
namespace engine::rx {
class FrameScheduler;
}
namespace game::Core {
class GameSettings;
}
namespace game::Bots {
class Bot;
class BotMovementController;
} // namespace game::Bots

namespace game::Infrastructure::StateMachineLogic {

class BotMovementState : public IBotMovementState {
public:
    static constexpr double WanderPeriod = 3.0; // s between two wander choices

    // What the bot is doing now, for the developer overlay.
    enum class Manoeuvre { Wander, Drift, Sidestep, WallTurn, Jump, Trampoline };
    static const char* ManoeuvreName(Manoeuvre manoeuvre);

    BotMovementState(game::Bots::Bot& bot, game::Core::GameSettings& gameSettings,
                     engine::rx::FrameScheduler& scheduler, engine::Time& time, engine::Random& random);
    ~BotMovementState() override;

    void Enter() override;
    void Tick() override;
    void Exit() override;
    void Dispose();

    void ResetDriftCooldown() { _driftGenerateCooldownTime = 0; }
    // A timed steering input: direction for `delay` s, then straight again and `onFinish`.
    void SimulateDirection(const engine::Vec2& direction, float delay, std::function<void()> onFinish = {},
                           Manoeuvre kind = Manoeuvre::Wander);

    bool IsSimulatingInputOff = false;
    bool IsOnTrampoline = false;

    engine::Vec2 MoveDirection() const { return _moveDirection; }
    bool IsDrifting() const { return _isDrifting; }
    float DriftGenerateCooldownTime() const { return _driftGenerateCooldownTime; }
    Manoeuvre CurrentManoeuvre() const;
    const char* Activity() const override { return ManoeuvreName(CurrentManoeuvre()); }

    // The side a random dodge takes: left (-1) when u * 100 <= chance, else right (+1).
    static float DodgeDirection(float u, int chanceOfFalseChoosingDirection);

private:
    struct ManoeuvreTimer {
        engine::rx::Disposable handle;
        bool fired = false;
    };
    void GenerateDirection();
    void DriftClock();
    void HandleHoles();
    void HandleWalls();
    float RandomSide();

    game::Bots::Bot& _bot;
    game::Core::GameSettings& _gameSettings;
    engine::rx::FrameScheduler& _scheduler;
    engine::Time& _time;
    engine::Random& _random;
    game::Bots::BotMovementController* _movementController = nullptr; // of the same bot's scope

    engine::Vec2 _moveDirection{0, 0};
    bool _isDrifting = false;
    float _driftGenerateCooldownTime = 0;
    Manoeuvre _manoeuvre = Manoeuvre::Wander;

    engine::rx::Disposable _directionGeneratorDisposable;
    engine::rx::Disposable _driftTimerDisposable;
    // every manoeuvre timer of the state; fired ones are dropped when the next one starts
    std::vector<std::shared_ptr<ManoeuvreTimer>> _compositeDisposable;
};

} // namespace game::Infrastructure::StateMachineLogic

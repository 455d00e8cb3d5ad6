/*
 * Steers a bot by turning sensor readings, random draws and frame timers into one shared steering
 * direction, which Tick converts to front wheel angles. Enter must run first, since it fetches the
 * movement controller without which the other steps return early. Timed manoeuvres go through
 * SimulateDirection, which raises IsSimulatingInputOff; while it is up, wandering, the drift
 * clock, sidesteps and wall turns hold back, but a jump may still cut in. When the timer fires,
 * the flag drops and free driving resumes.
 */
#include "game/Infrastructure/StateMachineLogic/BotMovementState.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/WheelCollider.h"
#include "engine/rx/FrameScheduler.h"
#include "game/Bots/Bot.h"
#include "game/Bots/BotMovementController.h"
#include "game/Bots/BotMovementSensors.h"
#include "game/Core/GameSettings.h"

#include <algorithm>

namespace game::Infrastructure::StateMachineLogic {

using engine::Vec2;

const char* BotMovementState::ManoeuvreName(Manoeuvre manoeuvre) {
    switch (manoeuvre) {
    case Manoeuvre::Wander:
        return "wander";
    case Manoeuvre::Drift:
        return "drift";
    case Manoeuvre::Sidestep:
        return "sidestep";
    case Manoeuvre::WallTurn:
        return "wall turn";
    case Manoeuvre::Jump:
        return "jump";
    case Manoeuvre::Trampoline:
        return "trampoline";
    }
    // Reached only by a value outside the enumerators, as each listed one returns above.
    return "?";
}

BotMovementState::BotMovementState(game::Bots::Bot& bot, game::Core::GameSettings& gameSettings,
                                   engine::rx::FrameScheduler& scheduler, engine::Time& time,
                                   engine::Random& random)
    : _bot(bot), _gameSettings(gameSettings), _scheduler(scheduler), _time(time), _random(random) {}

BotMovementState::~BotMovementState() {
    // The scheduled callbacks capture this, so they have to be cancelled before the members go.
    Dispose();
}

void BotMovementState::Dispose() {
    _directionGeneratorDisposable.Dispose();
    _driftTimerDisposable.Dispose();
    for (auto& timer : _compositeDisposable)
        timer->handle.Dispose();
    _compositeDisposable.clear();
}

BotMovementState::Manoeuvre BotMovementState::CurrentManoeuvre() const {
    // The order sets the priority: a thrown bot reports the trampoline even if it is also jumping
    // or in a timed manoeuvre.
    if (IsOnTrampoline)
        return Manoeuvre::Trampoline;
    if (_movementController && _movementController->IsJumping)
        return Manoeuvre::Jump;
    // _manoeuvre keeps its last value after the timer ends, so it counts only while the flag is
    // up.
    return IsSimulatingInputOff ? _manoeuvre : Manoeuvre::Wander;
}

float BotMovementState::DodgeDirection(float u, int chanceOfFalseChoosingDirection) {
    // With a chance of 30, u = 0.25 gives 25 and goes left, while u = 0.31 gives 31 and goes
    // right.
    return u * 100.0f > float(chanceOfFalseChoosingDirection) ? 1.0f : -1.0f;
}

float BotMovementState::RandomSide() {
    return _random.Range(0, 2) == 0 ? -1.0f : 1.0f;
}

void BotMovementState::Enter() {
    _movementController = _bot.MovementController();
    // the wander generator fires at once, then every 3 s
    GenerateDirection();
    _directionGeneratorDisposable = _scheduler.Interval(WanderPeriod, [this] { GenerateDirection(); });
    _driftTimerDisposable = _scheduler.EveryUpdate([this] { DriftClock(); });
}

// Stops the two periodic sources only; manoeuvre timers already started keep running until they
// fire or Dispose cancels them.
void BotMovementState::Exit() {
    _directionGeneratorDisposable.Dispose();
    _driftTimerDisposable.Dispose();
}

void BotMovementState::GenerateDirection() {
    if (!_movementController)
        return;
    auto& c = *_movementController;
    if (c.IsJumping || IsOnTrampoline || IsSimulatingInputOff || !c.AllowToMove || _isDrifting)
        return;
    auto* sensors = _bot.MovementSensors();
    if (!sensors)
        return;
    // A hole on the right alone leaves -0.5 to 0, so the draw cannot steer towards it; holes on
    // both sides leave 0 to 0, straight ahead.
    float b = sensors->IsRight2XHasHole() ? 0.0f : 0.5f;
    float a = sensors->IsLeft2XHasHole() ? 0.0f : -0.5f;
    _moveDirection = Vec2(_random.Range(a, b), 0);
}

void BotMovementState::DriftClock() {
    if (!_movementController)
        return;
    auto& c = *_movementController;
    if (c.IsJumping || !c.AllowToMove || IsOnTrampoline || IsSimulatingInputOff)
        return;
    // Time adds up only past the checks above, so jumps, trampolines and timed manoeuvres, the
    // drift itself included, pause the count.
    _driftGenerateCooldownTime += _time.DeltaTime();
    if (_driftGenerateCooldownTime < _gameSettings.MovementSettings().DriftCooldown())
        return;
    auto* sensors = _bot.MovementSensors();
    if (!sensors || sensors->IsRight2XHasHole() || sensors->IsLeft2XHasHole())
        return; // keeps counting; the drift starts as soon as both sides are clear
    _isDrifting = true;
    _driftGenerateCooldownTime = 0;
    SimulateDirection(
        Vec2(RandomSide(), 0), _gameSettings.MovementSettings().DriftTime(),
        [this] {
            // Lets wandering resume; until then GenerateDirection is blocked by this flag as well
            // as by IsSimulatingInputOff.
            _isDrifting = false;
            _moveDirection = Vec2(0, 0);
        },
        Manoeuvre::Drift);
}

void BotMovementState::SimulateDirection(const Vec2& direction, float delay, std::function<void()> onFinish,
                                         Manoeuvre kind) {
    IsSimulatingInputOff = true;
    _moveDirection = direction;
    _manoeuvre = kind;
    // Fired entries are removed here rather than in their own callback, which would destroy the
    // timer handle while its callback is still running.
    std::erase_if(_compositeDisposable, [](const auto& t) { return t->fired; });
    auto timer = std::make_shared<ManoeuvreTimer>();
    ManoeuvreTimer* raw = timer.get();
    // The raw pointer stays valid for the callback because the list owns the entry until it has
    // fired or Dispose has cancelled it.
    timer->handle = _scheduler.Timer(delay, [this, raw, onFinish = std::move(onFinish)] {
        raw->fired = true;
        _moveDirection = Vec2(0, 0);
        // Cleared before onFinish, so the callback already sees the manoeuvre as over.
        IsSimulatingInputOff = false;
        if (onFinish)
            onFinish();
    });
    _compositeDisposable.push_back(std::move(timer));
}

void BotMovementState::Tick() {
    if (!_movementController || !_movementController->AllowToMove)
        return;
    auto& c = *_movementController;
    // In the air the wheels keep the last angle they were given.
    if (!c.IsJumping) {
        const auto& movement = _gameSettings.MovementSettings();
        // Drift is tested first because a drift also raises IsSimulatingInputOff. For example, a
        // wander of 0.25 with a steer angle of 30 and factor 1 gives 7.5.
        float f = _isDrifting ? movement.DriftWheelsAngleMultiplier()
                              : (IsSimulatingInputOff ? movement.BorderAvoidSteerMultiplier() : 1.0f);
        float angle = _moveDirection.x * movement.SteerAngle() * f;
        if (auto* wheel = _bot.FrontLeftWheelValue())
            wheel->SetSteerAngle(angle);
        if (auto* wheel = _bot.FrontRightWheelValue())
            wheel->SetSteerAngle(angle);
    }
    c.ForwardMove();
    if (IsOnTrampoline)
        return;
    // Holes come before walls: a jump or sidestep started here raises the flag that makes
    // HandleWalls skip this tick. The steering was set above, so a new direction reaches the
    // wheels on a later tick.
    HandleHoles();
    HandleWalls();
}

void BotMovementState::HandleHoles() {
    auto& c = *_movementController;
    auto* sensors = _bot.MovementSensors();
    if (c.IsJumping || !sensors)
        return;
    // Neither a drift nor a running manoeuvre is checked here, so a jumpable gap interrupts both;
    // the drift state is reset for that reason.
    if (sensors->IsForwardHasHole() && !sensors->IsForward2XHasHole() && c.AllowToJump &&
        !sensors->IsForward3XHasHole()) {
        _driftGenerateCooldownTime = 0;
        _isDrifting = false;
        SimulateDirection(Vec2(0, 0), 0, {}, Manoeuvre::Jump);
        c.Jump();
        return;
    }
    if (_isDrifting || IsSimulatingInputOff || !sensors->IsForward2XHasHole() ||
        !sensors->IsForward3XHasHole())
        return;
    // A sidestep halves the drift time gathered so far, so 4 s becomes 2 s and the next drift
    // comes later.
    _driftGenerateCooldownTime = std::clamp(_driftGenerateCooldownTime * 0.5f, 0.0f, 9999.0f);
    bool right = sensors->IsRight2XHasHole();
    bool left = sensors->IsLeft2XHasHole();
    bool forwardLeft = sensors->IsForwardLeftHasHole();
    bool forwardRight = sensors->IsForwardRightHasHole();
    float x;
    // The right side is tested first, so with holes on both sides the bot goes left.
    if (right || forwardRight) {
        x = -1;
    } else if (left || forwardLeft) {
        x = 1;
    } else {
        engine::log::Info("Random move direction choose");
        x = DodgeDirection(_random.Value(), _gameSettings.ChanceOfFalseChoosingDirection());
        engine::log::Info("Move {0}", x > 0 ? "right" : "left");
    }
    SimulateDirection(Vec2(x, 0), _gameSettings.MovementSettings().SidewaysMovementTime(), {},
                      Manoeuvre::Sidestep);
}

void BotMovementState::HandleWalls() {
    auto& c = *_movementController;
    auto* sensors = _bot.MovementSensors();
    if (c.IsJumping || _isDrifting || IsSimulatingInputOff || !sensors || !sensors->IsStraightHasWall())
        return;
    engine::log::Info("There is wall, turn");
    SimulateDirection(Vec2(RandomSide(), 0), _gameSettings.MovementSettings().SidewaysMovementTime(), {},
                      Manoeuvre::WallTurn);
}

} // namespace game::Infrastructure::StateMachineLogic

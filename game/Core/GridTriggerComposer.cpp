/*
 * Runs a touched tile's cycle: a report starts MakeRed, its completion callback calls LiftUp, and
 * the timer set there calls MakeDefault. Tiles travel between these steps as handles and are
 * looked up again at each one, because a tile may be gone by then. Registrations share a small
 * record with the composer, so either side can end first.
 */
#include "game/Core/GridTriggerComposer.h"

#include "engine/rx/FrameScheduler.h"
#include "engine/scene/Handle.h"
#include "game/Core/GameSettings.h"
#include "game/Core/GridTrigger.h"
#include "game/Grid/GridPart.h"

#include <algorithm>

namespace game::Core {

using game::Grid::GridPart;

GridTriggerComposer::GridTriggerComposer(GameSettings& gameSettings, engine::rx::FrameScheduler& scheduler)
    : _gameSettings(gameSettings), _scheduler(scheduler),
      _registrations(std::make_shared<Registrations>(Registrations{this})) {}

GridTriggerComposer::~GridTriggerComposer() {
    _registrations->composer = nullptr;
}

engine::rx::Disposable GridTriggerComposer::Add(GridTrigger& gridTrigger) {
    auto registrations = _registrations;
    auto subscription = std::make_shared<engine::rx::Disposable>(
        gridTrigger.Triggered().Subscribe([registrations](GridPart* part) {
            if (part && registrations->composer)
                registrations->composer->OnTriggered(*part);
        }));
    ++registrations->count;
    return engine::rx::Disposable([registrations, subscription] {
        subscription->Dispose();
        --registrations->count;
    });
}

size_t GridTriggerComposer::PendingLiftCount() const {
    // Fired timers stay in the list until the next LiftUp, so they are left out here.
    return size_t(
        std::count_if(_liftTimers.begin(), _liftTimers.end(), [](const auto& t) { return !t->fired; }));
}

void GridTriggerComposer::OnTriggered(GridPart& part) {
    // This stops new reports only; a tile already turning red still goes on to LiftUp.
    if (!_toProcess)
        return;
    float colorTime = _gameSettings.HexColorSwitchSpeed();
    engine::scene::Handle<GridPart> tile(part);
    part.MakeRed(colorTime, _gameSettings.WaitCooldownBeforeFall(), _gameSettings.TimeToFall(),
                 [this, tile, colorTime] {
                     if (GridPart* p = tile.Get())
                         LiftUp(*p, colorTime);
                 });
}

void GridTriggerComposer::LiftUp(GridPart& part, float colorTime) {
    // Fired timers are dropped here and not in their own callback, where that would destroy the
    // handle of the timer being run.
    std::erase_if(_liftTimers, [](const auto& t) { return t->fired; });
    auto timer = std::make_shared<LiftTimer>();
    std::weak_ptr<LiftTimer> weak = timer;
    engine::scene::Handle<GridPart> tile(part);
    timer->handle = _scheduler.Timer(_delayBetweenLift, [this, tile, colorTime, weak] {
        if (auto t = weak.lock())
            t->fired = true;
        if (GridPart* p = tile.Get())
            p->MakeDefault(colorTime, _gameSettings.TimeToLift(), nullptr);
    });
    _liftTimers.push_back(std::move(timer));
}

} // namespace game::Core

/*
 * Spawns effects by name and schedules their removal. PlayEffect finds the table entry,
 * instantiates its template and queues a timer that destroys the instance; the queue itself is
 * tidied by the next successful spawn, not by the timer.
 */
#include "game/Core/FxManager.h"

#include "engine/core/Log.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/scene/World.h"
#include "game/Core/FxContainer.h"

#include <algorithm>
#include <string>

namespace game::Core {

FxManager::FxManager(const FxContainer& fxContainer, engine::scene::World& world,
                     engine::rx::FrameScheduler& scheduler)
    : _fxContainer(fxContainer), _world(world), _scheduler(scheduler) {
    if (!_instance)
        _instance = this;
}

FxManager::~FxManager() {
    if (_instance == this)
        _instance = nullptr;
}

void FxManager::PlayMissileHit(const engine::Vec3& pos) {
    PlayEffect(pos, FxContainer::MissileHit);
}

void FxManager::PlayMissileDisappear(const engine::Vec3& pos) {
    PlayEffect(pos, FxContainer::MissileDisappear);
}

engine::scene::GameObject* FxManager::PlayEffect(const engine::Vec3& pos, std::string_view name) {
    const EffectData* data = _fxContainer.Find(name);
    if (!data) {
        engine::log::Error("No effect named {0} in the effects table", std::string(name));
        return nullptr;
    }
    engine::scene::GameObject* effect = _world.Instantiate(data->Prefab, pos, engine::Quat(1, 0, 0, 0));
    if (!effect)
        return nullptr;
    // Finished entries are dropped here because doing it in the callback would destroy the
    // Disposable of the timer that is just running.
    while (!_pending.empty() && *_pending.front().done)
        _pending.pop_front();
    // Shared by the callback and the queue entry, so either may go first.
    auto done = std::make_shared<bool>(false);
    engine::scene::Handle<engine::scene::GameObject> handle(effect);
    _pending.push_back({_scheduler.Timer(EffectLifetime,
                                         [this, handle, done] {
                                             *done = true;
                                             // The effect may have been destroyed before its time;
                                             // the handle then gives null and nothing is left to
                                             // do.
                                             if (engine::scene::GameObject* go = handle.Get())
                                                 _world.Destroy(*go);
                                         }),
                        done});
    return effect;
}

size_t FxManager::PendingCount() const {
    // Finished entries can still be queued, so the queue's size would be too high: 3 queued with 1
    // done counts as 2.
    return size_t(std::count_if(_pending.begin(), _pending.end(), [](const Pending& p) { return !*p.done; }));
}

} // namespace game::Core

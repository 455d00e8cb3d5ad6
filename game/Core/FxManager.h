#pragma once
// Plays the game's one-shot effects: instantiates the effect template the effects table names at a
// position (no rotation) and removes the instance EffectLifetime seconds later. One manager for the
// whole run (project scope), reachable everywhere as FxManager::Instance().
#include "engine/core/Math.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Handle.h"

#include <deque>
#include <memory>
#include <string_view>

namespace engine::rx {
class FrameScheduler;
}
namespace engine::scene {
class GameObject;
class World;
} // namespace engine::scene

namespace game::Core {

class FxContainer;

class FxManager {
public:
    static constexpr float EffectLifetime = 5.0f;

    // The first FxManager constructed (a later one does not replace it); nullptr once it is destroyed.
    static FxManager* Instance() { return _instance; }

    FxManager(const FxContainer& fxContainer, engine::scene::World& world,
              engine::rx::FrameScheduler& scheduler);
    ~FxManager();
    FxManager(const FxManager&) = delete;
    FxManager& operator=(const FxManager&) = delete;

    void PlayMissileHit(const engine::Vec3& pos);
    void PlayMissileDisappear(const engine::Vec3& pos);
    // The new effect's root, or nullptr (with a log line) for a name the table does not hold.
    engine::scene::GameObject* PlayEffect(const engine::Vec3& pos, std::string_view name);

    // effects still waiting for their removal
    size_t PendingCount() const;

private:
    struct Pending {
        engine::rx::Disposable timer;
        std::shared_ptr<bool> done;
    };

    static inline FxManager* _instance = nullptr; // cleared by the destructor

    const FxContainer& _fxContainer;
    engine::scene::World& _world;
    engine::rx::FrameScheduler& _scheduler;
    // every effect lives as long as the next one, so the oldest timers are always the first to end
    std::deque<Pending> _pending;
};

} // namespace game::Core

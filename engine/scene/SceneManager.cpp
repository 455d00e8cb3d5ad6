/*
 * Queues scene loads and runs them one at a time from ProcessPending. LoadScene only records the
 * request with the current frame number; Load later replaces the root objects, runs the builder
 * and hooks, and completes the operation that the caller holds. An exception from the builder or a
 * hook is logged and the load carries on.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <exception>

namespace engine::scene {

void SceneLoadOperation::OnCompleted(std::function<void()> callback) {
    if (!callback)
        return;
    if (_done)
        callback();
    else
        _callbacks.push_back(std::move(callback));
}

void SceneLoadOperation::Complete() {
    _done = true;
    // Moved out first, so a callback may call OnCompleted without disturbing this loop; _done is
    // already true, so the new callback runs at once.
    auto callbacks = std::move(_callbacks);
    _callbacks.clear();
    for (auto& cb : callbacks) {
        try {
            cb();
        } catch (const std::exception& e) {
            log::Error("Scene {0} completion callback threw: {1}", _name, e.what());
        }
    }
}

void SceneManager::Register(const std::string& name, Builder builder) {
    if (!builder) {
        log::Error("Scene {0} has no builder", name);
        return;
    }
    _builders[name] = std::move(builder);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadScene(const std::string& name) {
    auto op = std::make_shared<SceneLoadOperation>(name);
    if (!Has(name)) {
        log::Error("Scene {0} is not registered; nothing is loaded", name);
        return op;
    }
    _queue.push_back({op, _world.GetTime().FrameCount()});
    return op;
}

// Of two requests made in frame 10, the first runs in frame 11 and the second in frame 12 at the
// earliest.
void SceneManager::ProcessPending() {
    // one load per frame, never in the frame that asked for it
    if (_queue.empty() || _queue.front().requestFrame >= _world.GetTime().FrameCount())
        return;
    Pending next = _queue.front();
    // Removed before Load, so a LoadScene call made during the load simply queues behind the rest;
    // next keeps the operation alive.
    _queue.erase(_queue.begin());
    Load(*next.op);
}

namespace {
template <class F>
void Guarded(const char* what, const std::string& scene, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        log::Error("Scene {0}: {1} threw: {2}", scene, what, e.what());
    } catch (...) {
        log::Error("Scene {0}: {1} threw", scene, what);
    }
}
} // namespace

void SceneManager::Load(SceneLoadOperation& op) {
    const std::string name = op.SceneName();
    // 1. the current scene goes, except what outlives loads
    std::vector<GameObject*> kept;
    // Walks a copy, so the world's root list may change during Destroy.
    for (GameObject* root : std::vector<GameObject*>(_world.Roots()))
        if (root->IsDontDestroyOnLoad())
            kept.push_back(root);
        else
            _world.Destroy(*root);

    std::vector<GameObject*> roots;
    {
        auto hold = _world.HoldActivation();
        // 2. the new scene's objects, hooks held
        Guarded("builder", name, [&] { _builders[name](_world); });
        // Collected before the scene-built hook runs, so roots created by that hook are not in the
        // list.
        for (GameObject* root : _world.Roots())
            if (std::find(kept.begin(), kept.end(), root) == kept.end())
                roots.push_back(root);
        _active = name;
        // 3. container scope and injection
        if (_sceneBuilt)
            Guarded("scene-built hook", name, [&] { _sceneBuilt(name, roots); });
    } // 4. Awake / OnEnable in hierarchy order
    if (_afterActivation)
        Guarded("after-activation hook", name, [&] { _afterActivation(name, roots); });
    // 6. completion
    op.Complete();
}

} // namespace engine::scene

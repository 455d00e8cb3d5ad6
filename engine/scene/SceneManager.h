#pragma once
// Scenes by name. LoadScene returns at once; the load happens at the start of the update of a later
// frame, in this order:
//   1. every root object of the current scene is destroyed, except those marked DontDestroyOnLoad;
//   2. the new scene's builder creates its objects (their component hooks are held);
//   3. the scene-built hook runs (the game builds the scene's container scope and injects the scene);
//   4. Awake/OnEnable of the new objects run, in hierarchy order;
//   5. the after-activation hook runs (the scope's Initialize calls);
//   6. the operation completes: its subscribers are called once, in subscription order.
// An unknown name writes an error line and changes nothing; its operation never completes.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::scene {

class GameObject;
class World;

class SceneLoadOperation {
public:
    explicit SceneLoadOperation(std::string name) : _name(std::move(name)) {}
    const std::string& SceneName() const { return _name; }
    bool IsDone() const { return _done; }
    // Called once when the load completes (at once if it already has).
    void OnCompleted(std::function<void()> callback);

private:
    friend class SceneManager;
    void Complete();

    std::string _name;
    bool _done = false;
    std::vector<std::function<void()>> _callbacks;
};

class SceneManager {
public:
    using Builder = std::function<void(World&)>;
    // roots: the root objects the new scene's builder created (hierarchy order)
    using SceneHook =
        std::function<void(const std::string& sceneName, const std::vector<GameObject*>& roots)>;

    explicit SceneManager(World& world) : _world(world) {}

    void Register(const std::string& name, Builder builder);
    bool Has(const std::string& name) const { return _builders.count(name) != 0; }
    std::shared_ptr<SceneLoadOperation> LoadScene(const std::string& name);

    void SetSceneBuiltHook(SceneHook hook) { _sceneBuilt = std::move(hook); }
    void SetAfterActivationHook(SceneHook hook) { _afterActivation = std::move(hook); }

    const std::string& ActiveSceneName() const { return _active; }
    bool IsLoading() const { return !_queue.empty(); }

    // Runs due loads; the World calls it at the start of each frame's update.
    void ProcessPending();

private:
    void Load(SceneLoadOperation& op);

    World& _world;
    std::unordered_map<std::string, Builder> _builders;
    struct Pending {
        std::shared_ptr<SceneLoadOperation> op;
        long long requestFrame;
    };
    std::vector<Pending> _queue;
    SceneHook _sceneBuilt;
    SceneHook _afterActivation;
    std::string _active;
};

} // namespace engine::scene

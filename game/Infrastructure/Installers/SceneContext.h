#pragma once
// What a scene installer works from: the objects the scene's builder created. Given instances of the
// scene scope (scene components such as GridGenerator or SoundSwitcher) are found here, inactive objects
// included, depth first, roots in creation order.
#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/scene/GameObject.h"

#include <string>
#include <typeinfo>
#include <vector>

namespace game::Infrastructure::Installers {

class SceneContext {
public:
    SceneContext(std::string sceneName, std::vector<engine::scene::GameObject*> roots)
        : _sceneName(std::move(sceneName)), _roots(std::move(roots)) {}

    const std::string& SceneName() const { return _sceneName; }
    const std::vector<engine::scene::GameObject*>& Roots() const { return _roots; }

    // The first T of the scene, or nullptr.
    template <class T>
    T* Find() const {
        for (engine::scene::GameObject* root : _roots)
            if (T* t = root->GetComponentInChildren<T>(true))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> out;
        for (engine::scene::GameObject* root : _roots)
            for (T* t : root->GetComponentsInChildren<T>(true))
                out.push_back(t);
        return out;
    }
    // The scene's T, or nullptr with an error line naming what the scene lacks.
    template <class T>
    T* Require() const {
        T* t = Find<T>();
        if (!t)
            engine::log::Error("Scene {0} has no {1}: its registration is skipped", _sceneName,
                               engine::di::TypeName(typeid(T)));
        return t;
    }

private:
    std::string _sceneName;
    std::vector<engine::scene::GameObject*> _roots;
};

} // namespace game::Infrastructure::Installers

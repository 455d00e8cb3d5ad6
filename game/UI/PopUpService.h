#pragma once
// The registry of the scene's pop-ups, by their exact class: services and other pop-ups find them here,
// hide them, and hear the game-wide notifications through it (player data initialised, level prepared,
// level finished), which it passes on, in registration order, to the pop-ups that listen for them.
//
// Built from every PopUp under the pop-ups parent (inactive ones included) followed by the ones listed
// apart. A class may occur once: a second pop-up of the same class is a scene error that stops the
// construction (an error line, then the container's ResolveError).
#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/scene/Handle.h"
#include "game/Infrastructure/IPlayerDataInitializeListener.h"
#include "game/Levels/ILevelFinishedListener.h"
#include "game/Levels/ILevelPreparedListener.h"
#include "game/UI/PopUp.h"

#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine::scene {
class GameObject;
}

namespace game::UI {

class PopUpService : public game::Infrastructure::IPlayerDataInitializeListener,
                     public game::Levels::ILevelPreparedListener,
                     public game::Levels::ILevelFinishedListener {
public:
    PopUpService(const std::vector<PopUp*>& popUps, engine::scene::GameObject* popUpsParent);

    // The pop-up registered for exactly class T. False with the line "No such PopUp like {0}" (T's full
    // name) when T is not registered or its pop-up has been destroyed through this service.
    template <class T>
    bool TryGetPopUp(T*& popUp) {
        popUp = nullptr;
        if (PopUp* found = Live(typeid(T))) {
            popUp = static_cast<T*>(found);
            return true;
        }
        if (Known(typeid(T)) && HasEntry(typeid(T)))
            return false; // registered, but its object is gone
        engine::log::Info("No such PopUp like {0}", engine::di::TypeName(typeid(T)));
        return false;
    }
    // Hide() on the pop-up of class T; with `destroy`, its entry goes and its object is destroyed.
    // Nothing when the class has no live entry. The service keeps no shown or hidden state.
    template <class T>
    void HidePopUp(bool destroy) {
        HideByType(typeid(T), destroy);
    }
    void HidePopUp(PopUp& targetPopUp, bool destroy) { HideByType(typeid(targetPopUp), destroy); }

    void PlayerDataInitialized(game::Infrastructure::GamePlayerData& gamePlayerData) override;
    void OnLevelPrepared(const game::Infrastructure::LevelData& levelData) override;
    void OnLevelFinish(const game::Levels::LevelFinishContext& levelFinishContext) override;

    size_t Count() const { return _spawnedPrefabs.size(); }
    engine::scene::GameObject* PopUpsParent() const { return _popUpsParent.Get(); }

private:
    struct Entry {
        std::type_index type = typeid(void);
        engine::scene::Handle<PopUp> popUp;
    };
    bool Known(const std::type_index& type) const;
    bool HasEntry(const std::type_index& type) const;
    PopUp* Live(const std::type_index& type) const;
    void HideByType(const std::type_index& type, bool destroy);
    // The live pop-ups that implement `Listener`, in registration order.
    template <class Listener, class F>
    void Relay(F&& call) {
        std::vector<engine::scene::Handle<PopUp>> live;
        for (const Entry& e : _spawnedPrefabs)
            live.push_back(e.popUp);
        for (auto& handle : live)
            if (auto* listener = dynamic_cast<Listener*>(handle.Get()))
                call(*listener);
    }

    std::vector<Entry> _popUpsPrefabs;  // every class the service knows
    std::vector<Entry> _spawnedPrefabs; // the live entries, in registration order
    engine::scene::Handle<engine::scene::GameObject> _popUpsParent;
};

} // namespace game::UI

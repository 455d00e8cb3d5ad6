/*
 * Files the pop-ups by exact class in two lists filled together at construction: one of known
 * classes, which is never shortened, and one of live entries, from which HideByType erases what it
 * destroys. Lookups and hiding search the live entries. Notifications walk a copy of them and
 * reach the pop-ups that implement the matching listener interface.
 */
#include "game/UI/PopUpService.h"

#include "engine/di/ResolveError.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace game::UI {

PopUpService::PopUpService(const std::vector<PopUp*>& popUps, engine::scene::GameObject* popUpsParent)
    : _popUpsParent(popUpsParent) {
    for (PopUp* popUp : popUps) {
        if (!popUp)
            continue;
        // Dereferencing yields the dynamic class, so a pop-up is filed under its most derived type
        // and a lookup by a base class does not find it.
        std::type_index type = typeid(*popUp);
        if (Known(type)) {
            std::string name = engine::di::TypeName(type);
            engine::log::Error("Two PopUps of class {0} in the scene: each PopUp class may occur once", name);
            throw engine::di::ResolveError("PopUpService: two PopUps of class " + name);
        }
        _popUpsPrefabs.push_back({type, popUp});
        _spawnedPrefabs.push_back({type, popUp});
    }
}

bool PopUpService::Known(const std::type_index& type) const {
    for (const Entry& e : _popUpsPrefabs)
        if (e.type == type)
            return true;
    return false;
}

bool PopUpService::HasEntry(const std::type_index& type) const {
    for (const Entry& e : _spawnedPrefabs)
        if (e.type == type)
            return true;
    return false;
}

PopUp* PopUpService::Live(const std::type_index& type) const {
    for (const Entry& e : _spawnedPrefabs)
        if (e.type == type)
            return e.popUp.Get();
    return nullptr;
}

void PopUpService::HideByType(const std::type_index& type, bool destroy) {
    for (auto it = _spawnedPrefabs.begin(); it != _spawnedPrefabs.end(); ++it) {
        if (it->type != type)
            continue;
        // Copied out of the entry because the erase below invalidates `it`. The object is fetched
        // again after Hide(), which may itself have ended it.
        engine::scene::Handle<PopUp> handle = it->popUp;
        if (!handle)
            return;
        handle->Hide();
        if (destroy) {
            _spawnedPrefabs.erase(it);
            if (PopUp* popUp = handle.Get())
                popUp->GetWorld().Destroy(popUp->GetGameObject());
        }
        return;
    }
}

void PopUpService::PlayerDataInitialized(game::Infrastructure::GamePlayerData& gamePlayerData) {
    // Relay copies the handles first, so a listener can have a pop-up destroyed through this
    // service during the call without upsetting the loop.
    Relay<game::Infrastructure::IPlayerDataInitializeListener>(
        [&](auto& listener) { listener.PlayerDataInitialized(gamePlayerData); });
}

void PopUpService::OnLevelPrepared(const game::Infrastructure::LevelData& levelData) {
    Relay<game::Levels::ILevelPreparedListener>([&](auto& listener) { listener.OnLevelPrepared(levelData); });
}

void PopUpService::OnLevelFinish(const game::Levels::LevelFinishContext& levelFinishContext) {
    Relay<game::Levels::ILevelFinishedListener>(
        [&](auto& listener) { listener.OnLevelFinish(levelFinishContext); });
}

} // namespace game::UI

/*
 * Carries loaded missiles over a body exchange in two calls, with the exchange itself in between.
 * PrepareForApply fills three lists of handles and ApplyNewParent uses and empties them; _missiles
 * and _movedFrom run in parallel, index by index.
 */
#include "game/PlayerLogic/PlayerMissilesPlacesReApplyService.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/Missiles/IMissileCarrier.h"
#include "game/Missiles/MissileLaunchPlace.h"
#include "game/Missiles/MissileLauncher.h"

namespace game::PlayerLogic {

void PlayerMissilesPlacesReApplyService::PrepareForApply() {
    for (game::Missiles::MissileLaunchPlace* place : _player.MissileLaunchPlaces()) {
        _oldPlaces.emplace_back(place);
        engine::scene::Transform& t = place->GetTransform();
        // An empty place is recorded as old but yields no missile, so the missiles close up: with
        // the first and third of three places loaded, they go to new places 0 and 1.
        if (t.ChildCount() == 0)
            continue;
        engine::scene::Transform* missile = t.GetChild(0);
        missile->SetParent(nullptr, true);
        _missiles.emplace_back(&missile->GetGameObject());
        _movedFrom.emplace_back(place);
    }
}

void PlayerMissilesPlacesReApplyService::ApplyNewParent() {
    const auto places = _player.MissileLaunchPlaces();
    for (size_t i = 0; i < _missiles.size(); ++i) {
        engine::scene::GameObject* missile = _missiles[i].Get();
        // A missile destroyed in the meantime still uses up its index, so its new place stays
        // empty.
        if (!missile)
            continue;
        if (i >= places.size()) {
            engine::log::Error(
                "The new body has {0} launch places for {1} loaded missiles; missile {2} is dropped",
                places.size(), _missiles.size(), i);
            missile->GetWorld().Destroy(*missile);
            continue;
        }
        missile->GetTransform().SetParent(&places[i]->GetTransform(), true);
        missile->GetTransform().SetLocalPosition(engine::Vec3(0));
    }
    // Must run before the lists are cleared, since the launcher matches its records by them.
    if (_missileLauncher)
        _missileLauncher->MovePlaces(_oldPlaces, _movedFrom, places);
    _missiles.clear();
    _oldPlaces.clear();
    _movedFrom.clear();
}

} // namespace game::PlayerLogic

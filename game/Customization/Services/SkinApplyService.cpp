/*
 * Swaps the body and the wheels on the player's car by catalogue id and announces each accepted
 * choice to subscribers. A body swap is framed by two calls to the missile places service:
 * PrepareForApply while the old body is still there, ApplyNewParent once the player has the new
 * one. The current ids are remembered, so asking again for what is already worn does nothing.
 */
#include "game/Customization/Services/SkinApplyService.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/Bots/SkinSlot.h"
#include "game/Customization/Skin.h"
#include "game/Customization/SkinsContainer.h"
#include "game/PlayerLogic/Player.h"
#include "game/PlayerLogic/PlayerMissilesPlacesReApplyService.h"
#include "game/Vehicle/VehicleBehaviour.h"

namespace game::Customization {

SkinApplyService::SkinApplyService(
    game::PlayerLogic::Player& player, const SkinsContainer& skinsContainer,
    game::PlayerLogic::PlayerMissilesPlacesReApplyService& playerMissilesPlacesReApplyService,
    engine::scene::World& world)
    : _player(player), _skinsContainer(skinsContainer),
      _playerMissilesPlacesReApplyService(playerMissilesPlacesReApplyService), _world(world) {}

void SkinApplyService::PreviewSkin(int id, bool isInit) {
    if (id == _skinId)
        return;
    const SkinStaticData* data = _skinsContainer.GetSkinDataById(id);
    game::Bots::SkinSlot* slot = _player.SkinsSlot();
    if (!data || !slot)
        return;
    // Subscribers hear the id while the old body is still on, so they must not read the new one
    // from the player yet.
    _skinApplied.OnNext(id);
    if (isInit) {
        // the body the car template shows: its missiles come along, the body itself goes
        if (Skin* placeholder = slot->GetGameObject().GetComponentInChildren<Skin>(true)) {
            // The player has to know the placeholder as its skin before PrepareForApply runs, and
            // the placeholder may be destroyed only after that.
            _player.UpdateSkin(placeholder);
            _playerMissilesPlacesReApplyService.PrepareForApply();
            _world.Destroy(placeholder->GetGameObject());
        }
    } else if (_skin.IsAlive()) {
        // With no living earlier body there is nothing to prepare the missiles from.
        _playerMissilesPlacesReApplyService.PrepareForApply();
    }
    engine::scene::GameObject* instance = _world.Instantiate(data->SkinPrefab);
    Skin* skin = instance ? instance->GetComponent<Skin>() : nullptr;
    if (!skin) {
        engine::log::Error("Body template {0} has no Skin on its root", data->SkinPrefab);
        if (instance)
            _world.Destroy(*instance);
        return;
    }
    slot->SetSkin(*skin);
    // Recorded only after the body is in the slot, so an id whose template failed can be requested
    // again.
    _skinId = id;
    _skin = skin;
    // The vehicle works with parts of the body, so it must get the new ones at each swap or it
    // would keep pointing at the former body.
    if (auto* vehicle = _player.VehicleBehaviour())
        vehicle->UpdateSkinReferences(skin->Body(), skin->Model(), skin->WheelBackLeft(),
                                      skin->WheelBackRight(), skin->WheelFrontLeft(),
                                      skin->WheelFrontRight());
    _player.UpdateSkin(skin);
    _playerMissilesPlacesReApplyService.ApplyNewParent();
}

void SkinApplyService::PreviewWheels(int id, bool /*isInit*/) {
    // at start-up the body preview has already replaced the placeholder, so the first call is like any
    if (id == _wheelId)
        return;
    const WheelStaticData* data = _skinsContainer.GetWheelDataById(id);
    game::Bots::SkinSlot* slot = _player.SkinsSlot();
    if (!data || !slot)
        return;
    // Announced before the slot changes its wheels, as with bodies; an unknown id or a missing
    // slot returns earlier and announces nothing.
    _wheelsApplied.OnNext(id);
    slot->SetWheels(data->SkinPrefab, true);
    _wheelId = id;
}

// Does nothing while the player has no slot.
void SkinApplyService::SetFrontWheelsRotation(const engine::Vec3& euler) {
    if (game::Bots::SkinSlot* slot = _player.SkinsSlot())
        slot->SetFrontWheelsRotation(euler);
}

} // namespace game::Customization

#pragma once
// Dresses the player's car: puts a catalogue body or wheel kind on it whenever the shop previews or
// restores a choice (and once at start-up), keeps the car's physics driving the new body's parts and the
// loaded missiles on its launch places, and tells listeners which item was applied. Applying the item the
// car already wears does nothing and emits nothing.
#include "engine/core/Math.h"
#include "engine/rx/Subject.h"
#include "engine/scene/Handle.h"

namespace engine::scene {
class World;
}
namespace game::PlayerLogic {
class Player;
class PlayerMissilesPlacesReApplyService;
} // namespace game::PlayerLogic

namespace game::Customization {

class Skin;
class SkinsContainer;

class SkinApplyService {
public:
    SkinApplyService(
        game::PlayerLogic::Player& player, const SkinsContainer& skinsContainer,
        game::PlayerLogic::PlayerMissilesPlacesReApplyService& playerMissilesPlacesReApplyService,
        engine::scene::World& world);
    SkinApplyService(const SkinApplyService&) = delete;
    SkinApplyService& operator=(const SkinApplyService&) = delete;

    // `isInit`: the first call at start-up, when the car still shows its template's placeholder body.
    void PreviewSkin(int id, bool isInit);
    void PreviewWheels(int id, bool isInit);
    void SetFrontWheelsRotation(const engine::Vec3& euler);

    engine::rx::Subject<int>& SkinApplied() { return _skinApplied; }
    engine::rx::Subject<int>& WheelsApplied() { return _wheelsApplied; }
    int SkinId() const { return _skinId; }
    int WheelId() const { return _wheelId; }

private:
    game::PlayerLogic::Player& _player;
    const SkinsContainer& _skinsContainer;
    game::PlayerLogic::PlayerMissilesPlacesReApplyService& _playerMissilesPlacesReApplyService;
    engine::scene::World& _world;
    engine::scene::Handle<Skin> _skin;
    int _skinId = -1;
    int _wheelId = -1;
    engine::rx::Subject<int> _skinApplied;
    engine::rx::Subject<int> _wheelsApplied;
};

} // namespace game::Customization

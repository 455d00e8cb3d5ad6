#pragma once
// STAND-IN until the shop lands (the shop's controller takes this over): puts the saved body and wheel
// kind on the player's car when the saved record arrives at start-up, body first, both as the first
// (isInit) application. A saved id outside the catalogue falls back to item 0 with an error line.
#include "game/Infrastructure/IPlayerDataInitializeListener.h"

namespace engine::scene {
class World;
}

namespace game::Customization {

class SkinApplyService;
class SkinsContainer;

class SavedSkinStandIn : public game::Infrastructure::IPlayerDataInitializeListener {
public:
    // `world`: where the developer overlay's "Skins" panel joins (none without it)
    SavedSkinStandIn(SkinApplyService& skinApplyService, const SkinsContainer& skinsContainer,
                     engine::scene::World* world = nullptr)
        : _skinApplyService(skinApplyService), _skinsContainer(skinsContainer), _world(world) {}

    void PlayerDataInitialized(game::Infrastructure::GamePlayerData& gamePlayerData) override;

private:
    SkinApplyService& _skinApplyService;
    const SkinsContainer& _skinsContainer;
    engine::scene::World* _world; // the world outlives every scope
};

} // namespace game::Customization

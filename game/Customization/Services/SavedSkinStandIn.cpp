/*
 * Passes the saved body and wheel ids to SkinApplyService once the player data arrives, after
 * checking each against the length of its own catalogue list.
 */
#include "game/Customization/Services/SavedSkinStandIn.h"

#include "engine/core/Log.h"
#include "game/Customization/Services/SkinApplyService.h"
#include "game/Customization/Services/SkinsDevOverlay.h"
#include "game/Customization/SkinsContainer.h"

namespace game::Customization {

namespace {

// Valid ids run from 0 to count - 1: with five items, 4 is kept, while 5 and -1 become 0. An empty
// list yields 0 too, so the caller's lookup must still handle a missing entry.
int Known(int id, size_t count, const char* field) {
    if (id >= 0 && size_t(id) < count)
        return id;
    engine::log::Error("Saved {0} {1} names no catalogue item: wearing item 0", field, id);
    return 0;
}

} // namespace

void SavedSkinStandIn::PlayerDataInitialized(game::Infrastructure::GamePlayerData& gamePlayerData) {
    const auto& saved = gamePlayerData.SkinsSaveData;
    _skinApplyService.PreviewSkin(Known(saved.CurrentSkinId, _skinsContainer.Skins().size(), "CurrentSkinId"),
                                  true);
    _skinApplyService.PreviewWheels(
        Known(saved.CurrentWheelId, _skinsContainer.Wheels().size(), "CurrentWheelId"), true);
    if (_world)
        SkinsDevOverlay::Attach(*_world, _skinApplyService, _skinsContainer); // F1: switch them live
}

} // namespace game::Customization

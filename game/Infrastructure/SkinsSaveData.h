#pragma once
// Car bodies and wheels owned and chosen. Ids are positions in the catalogue's lists.
#include <vector>

namespace game::Infrastructure {

struct SkinsSaveData {
    int CurrentSkinId = 0;         // chosen car body
    int CurrentWheelId = 0;        // chosen wheels
    int SkinsTabId = 0;            // written as 0 when the record is made; not read
    int TrailsTabId = 0;           // written as 0 when the record is made; not read
    std::vector<int> OpenedSkins;  // car bodies owned
    std::vector<int> OpenedWheels; // wheels owned

    bool operator==(const SkinsSaveData&) const = default;
};

} // namespace game::Infrastructure

#pragma once
// The free missile loads of the missile reward panel.
#include <string>

namespace game::Infrastructure {

struct FreeMissilesSaveData {
    int FreeMissilesToday = 0; // free loads left
    // local date and time of the last renewal, "yyyy-MM-ddTHH:mm:ss" (no zone)
    std::string LastFreeMissilesRenewal;

    bool operator==(const FreeMissilesSaveData&) const = default;
};

} // namespace game::Infrastructure

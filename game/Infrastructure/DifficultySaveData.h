#pragma once
// The recent results the adaptive difficulty works from.
#include <vector>

namespace game::Infrastructure {

struct DifficultySaveData {
    // percentage (0..100) of wins among SessionRecords at the last level finish; written, not read back
    float WinRate = 0;
    // results of the recent levels, oldest first; true = won; always 10 entries in a good save
    std::vector<bool> SessionRecords;

    bool operator==(const DifficultySaveData&) const = default;
};

} // namespace game::Infrastructure

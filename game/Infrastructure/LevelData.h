#pragma once
// The level to play next (in the save) and the level identity passed around at run time.
namespace game::Infrastructure {

struct LevelData {
    int Id = 0;           // level number, from 1
    int SubLevelId = 0;   // stage within the level, 1..10; stage 10 is the bonus stage
    bool IsBonus = false; // set only on the run-time copy of the current level; false in the save
    // running number of a stage across levels: (Id - 1) * 10 + SubLevelId; in the save the running
    // number of the last finished stage (0 before the first finish)
    int RawLevelId = 0;

    bool operator==(const LevelData&) const = default;
};

} // namespace game::Infrastructure
